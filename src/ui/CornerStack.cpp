#include "ui/CornerStack.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

namespace CornerStack {
namespace {

const QRect* FirstMet(const QRect& place, const std::vector<QRect>& taken) {
    for (const QRect& t : taken)
        if (!t.isEmpty() && t.intersects(place)) return &t;
    return nullptr;
}

// Tells the listeners of a held widget's show, hide, move and resize.
class Watcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
                Changed();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Listener {
    QPointer<QObject> context;
    std::function<void()> changed;
};

struct State {
    std::vector<QPointer<QWidget>> held;
    std::vector<Listener> listeners;
    Watcher watcher;
    bool pending = false;
};

State& Stack() {
    static State* state = new State;  // lives to the end of the process, as the popups do
    return *state;
}

}  // namespace

namespace {

// One axis of WholePixelArea, relative to the screen's origin: the reported start and length are
// the screen's own ones divided by the scale and rounded, each on its own.
std::pair<int, int> WholePixelAxis(int start, int length, double scale) {
    const bool wholeScale = std::abs(scale - std::round(scale)) < 1e-6;
    // The screen's own start is at most this, its end at least that.
    const int ownStartMost = int(std::ceil((start + 0.5) * scale)) - 1;
    const int ownEndLeast = std::max(0, int(std::ceil((start - 0.5) * scale))) +
                            std::max(0, int(std::ceil((length - 0.5) * scale)));
    // A window's start rounds to the screen's at no less than start * scale - 1/2; its start and
    // its length round on their own, so at a fractional scale its end may come a pixel past
    // end * scale.
    const int first = std::max(start, int(std::ceil((ownStartMost - 0.5) / scale)));
    const int last = int(std::floor((ownEndLeast - (wholeScale ? 0 : 1)) / scale + 1e-9));
    return {first, std::max(0, last - first)};
}

}  // namespace

QRect WholePixelArea(const QRect& available, const QPoint& origin, double scale) {
    if (!(scale > 0) || available.isEmpty()) return available;
    const auto [x, w] = WholePixelAxis(available.x() - origin.x(), available.width(), scale);
    const auto [y, h] = WholePixelAxis(available.y() - origin.y(), available.height(), scale);
    if (w <= 0 || h <= 0) return available;
    return QRect(origin.x() + x, origin.y() + y, w, h);
}

QRect WorkArea(const QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return QRect(0, 0, 1280, 720);
    return WholePixelArea(screen->availableGeometry(), screen->geometry().topLeft(),
                          screen->devicePixelRatio());
}

std::optional<QPoint> ColumnSlot(const QRect& area, const QSize& size, const std::vector<QRect>& taken,
                                 const std::vector<QRect>& kept) {
    const int x = area.right() + 1 - size.width();
    const int bottom = area.bottom() + 1 - size.height();
    if (x < area.left() || bottom < area.top()) return std::nullopt;
    // The lowest place of each run of places that meet the same rectangles starts at the bottom
    // or just above or below one of them.
    std::vector<int> ys{bottom};
    for (const std::vector<QRect>* list : {&taken, &kept})
        for (const QRect& t : *list)
            if (!t.isEmpty()) {
                ys.push_back(t.top() - size.height());
                ys.push_back(t.bottom() + 1);
            }
    std::optional<QPoint> best;
    size_t fewest = 0;
    for (const int y : ys) {
        if (y < area.top() || y > bottom) continue;
        const QRect place(QPoint(x, y), size);
        if (FirstMet(place, kept)) continue;
        size_t met = 0;
        for (const QRect& t : taken) met += !t.isEmpty() && t.intersects(place) ? 1 : 0;
        if (!best || met < fewest || (met == fewest && y > best->y())) {
            best = QPoint(x, y);
            fewest = met;
        }
    }
    return best;
}

std::optional<QPoint> FreeSlot(const QRect& area, const QSize& size, const std::vector<QRect>& taken) {
    const int bottom = area.bottom() + 1 - size.height();
    // The columns end at the right edge of the area or at the left edge of a rectangle, the
    // rightmost first: a band across the whole area (the main window's toolbar) closes every
    // column at its top, not the columns left of what stands lower down.
    std::vector<int> rights{area.right() + 1};
    for (const QRect& t : taken)
        if (!t.isEmpty() && t.left() <= area.right()) rights.push_back(t.left());
    std::sort(rights.begin(), rights.end(), std::greater<>());
    rights.erase(std::unique(rights.begin(), rights.end()), rights.end());
    for (const int right : rights) {
        const int x = right - size.width();
        if (x < area.left()) break;
        int y = bottom;
        // Each step goes above the rectangle met: bounded by their number.
        for (size_t step = 0; step <= taken.size() && y >= area.top(); ++step) {
            const QRect* met = FirstMet(QRect(QPoint(x, y), size), taken);
            if (!met) return QPoint(x, y);
            y = met->top() - size.height();
        }
    }
    return std::nullopt;
}

QPoint Slot(const QRect& area, const QSize& size, const std::vector<QRect>& taken) {
    return FreeSlot(area, size, taken)
        .value_or(QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()));
}

void Hold(QWidget* widget) {
    if (!widget) return;
    State& s = Stack();
    for (const auto& w : s.held)
        if (w == widget) return;
    s.held.emplace_back(widget);
    widget->installEventFilter(&s.watcher);
}

std::vector<QRect> Held(const QWidget* except) {
    std::vector<QRect> out;
    State& s = Stack();
    s.held.erase(std::remove_if(s.held.begin(), s.held.end(), [](const QPointer<QWidget>& w) { return !w; }),
                 s.held.end());
    for (const auto& w : s.held) {
        if (w == except || !w->isVisible() || w->window()->isMinimized()) continue;
        out.emplace_back(w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
    return out;
}

std::vector<QRect> HeldWindows(const QWidget* except) {
    std::vector<QRect> out;
    for (const auto& w : Stack().held)
        if (w && w != except && w->isWindow() && w->isVisible() && !w->isMinimized())
            out.push_back(w->frameGeometry());
    return out;
}

void OnChanged(QObject* context, std::function<void()> changed) {
    if (context && changed) Stack().listeners.push_back({context, std::move(changed)});
}

void Changed() {
    State& s = Stack();
    if (s.pending) return;
    s.pending = true;
    QTimer::singleShot(0, [] {
        State& st = Stack();
        st.pending = false;
        st.listeners.erase(std::remove_if(st.listeners.begin(), st.listeners.end(),
                                          [](const Listener& l) { return !l.context; }),
                           st.listeners.end());
        // A copy: a listener may add another.
        const std::vector<Listener> listeners = st.listeners;
        for (const Listener& l : listeners)
            if (l.context) l.changed();
    });
}

}  // namespace CornerStack
