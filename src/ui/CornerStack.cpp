#include "ui/CornerStack.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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
