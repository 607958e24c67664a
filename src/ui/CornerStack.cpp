#include "ui/CornerStack.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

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

QPoint Slot(const QRect& area, const QSize& size, const std::vector<QRect>& taken) {
    const QPoint corner(area.right() + 1 - size.width(), area.bottom() + 1 - size.height());
    int right = area.right() + 1;
    // Each column steps left of at least one rectangle: bounded by their number.
    for (size_t column = 0; column <= taken.size(); ++column) {
        const int x = right - size.width();
        if (x < area.left()) break;
        int y = corner.y();
        for (size_t step = 0; step <= taken.size() && y >= area.top(); ++step) {
            const QRect* met = FirstMet(QRect(QPoint(x, y), size), taken);
            if (!met) return {x, y};
            y = met->top() - size.height();
        }
        int next = right;
        for (const QRect& t : taken)
            if (!t.isEmpty() && t.left() < right && t.right() >= x) next = std::min(next, t.left());
        if (next >= right) break;
        right = next;
    }
    return corner;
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
