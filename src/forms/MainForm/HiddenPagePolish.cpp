/*
 * Holds back the polish events of widgets on a stack's hidden pages and sends them later, page by
 * page. HoldWhile filters the whole application while the window shows and files each held widget
 * under its page; afterwards it watches just those pages. Release or a page's own show event then
 * sends the held events.
 */
#include "forms/MainForm/HiddenPagePolish.h"

#include <QApplication>
#include <QEvent>
#include <QStackedWidget>
#include <algorithm>

HiddenPagePolish::HiddenPagePolish(QStackedWidget* stack) : QObject(stack), m_stack(stack) {}

HiddenPagePolish::~HiddenPagePolish() {
    // Matters when the object is destroyed while `show` is still running.
    if (m_holding) qApp->removeEventFilter(this);
}

void HiddenPagePolish::HoldWhile(const std::function<void()>& show) {
    // With no stack, or in a nested call, `show` simply runs; a nested call must not remove the
    // outer call's filter.
    if (!m_stack || m_holding) {
        show();
        return;
    }
    m_holding = true;
    qApp->installEventFilter(this);
    show();
    qApp->removeEventFilter(this);
    m_holding = false;
    // A page shown by other means than the window's own switch still comes polished.
    for (Held& held : m_held)
        if (held.page) held.page->installEventFilter(this);
}

// Climbs from the widget to the stack's direct child, which is the page.
QWidget* HiddenPagePolish::HiddenPageOf(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isWindow()) return nullptr;
        QWidget* parent = w->parentWidget();
        if (parent == m_stack) return w == m_stack->currentWidget() ? nullptr : w;
    }
    return nullptr;
}

HiddenPagePolish::Held* HiddenPagePolish::Find(QWidget* page) {
    for (Held& held : m_held)
        if (held.page == page) return &held;
    return nullptr;
}

bool HiddenPagePolish::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_holding && type == QEvent::Polish && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* page = HiddenPageOf(widget);
        // Widgets of the front page, or outside the stack, are polished as usual.
        if (!page) return false;
        Held* held = Find(page);
        if (!held) {
            m_held.push_back({page, {}});
            held = &m_held.back();
        }
        // The toolkit counts the widget polished; its polish runs when the page is released.
        held->widgets.emplace_back(widget);
        return true;
    }
    // The page's own show: its children have shown already, their look is set before it paints.
    if (!m_holding && type == QEvent::Show && watched->isWidgetType())
        Release(static_cast<QWidget*>(watched));
    return false;
}

void HiddenPagePolish::Release(QWidget* page) {
    if (!page) return;
    const auto at =
        std::find_if(m_held.begin(), m_held.end(), [page](const Held& h) { return h.page == page; });
    if (at == m_held.end()) return;
    // The list is moved out and its entry erased before any event is sent, so a handler that calls
    // Release again finds nothing and cannot disturb the loop.
    std::vector<QPointer<QWidget>> widgets = std::move(at->widgets);
    m_held.erase(at);
    page->removeEventFilter(this);
    for (const QPointer<QWidget>& widget : widgets) {
        // The widget was destroyed while it was held.
        if (!widget) continue;
        QEvent polish(QEvent::Polish);
        QCoreApplication::sendEvent(widget.data(), &polish);
    }
}

void HiddenPagePolish::ReleaseAll() {
    while (!m_held.empty()) {
        QWidget* page = m_held.front().page;
        if (!page) {
            // Release returns at once for null, so a destroyed page's entry must be dropped here
            // or the loop would not end.
            m_held.erase(m_held.begin());
            continue;
        }
        Release(page);
    }
}
