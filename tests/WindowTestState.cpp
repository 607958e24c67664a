// What a window test leaves behind: before each test of a window test program the pointer
// position, the focus widget and the visible top-level windows are noted, and after it (its
// fixture gone, the deletions it queued done) they must be as noted. A test that leaves them
// otherwise fails, and they are put back (the pointer moved back, the focus cleared or given
// back, the windows it left hidden) so that the tests after it start as they would alone.
// VOSTREL_WINDOW_STATE=report only reports, for a program whose tests are not yet mended.
// A test that makes the application itself (under CTest each test is a process of its own, so
// the first one always does) is held to where the pointer was when the application was made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "AppStartPointer.h"

namespace {

struct WindowState {
    bool app = false;
    QPoint pointer;
    QPointer<QWidget> focus;
    std::vector<QPointer<QWidget>> windows;

    static WindowState Now() {
        WindowState s;
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!app) return s;
        // What the test queued for deletion goes first, as it would in the test's own loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.app = true;
        s.pointer = QCursor::pos();
        s.focus = QApplication::focusWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) s.windows.emplace_back(w);
        return s;
    }
};

// Where the pointer was when the application was made, noted at the first event of its first
// widget: the application is whole by then, and no test has moved the pointer yet.
std::optional<QPoint>& PointerAtAppStart() {
    static std::optional<QPoint> pointer;
    return pointer;
}

class PointerAtFirstWidget : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (!watched->isWidgetType()) return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // A core application has no pointer; a window application has its screens by now.
        if (!QGuiApplication::platformName().isEmpty() && QGuiApplication::primaryScreen())
            PointerAtAppStart() = QCursor::pos();
        return false;
    }
};

void WatchForTheFirstWidget() {
    static PointerAtFirstWidget watch;
    QCoreApplication::instance()->installEventFilter(&watch);
}
Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstWidget)

std::string Describe(const QWidget* w) {
    if (!w) return "none";
    std::string s = w->metaObject()->className();
    if (!w->objectName().isEmpty()) s += " \"" + w->objectName().toStdString() + "\"";
    if (w->isWindow() && !w->windowTitle().isEmpty())
        s += " titled \"" + w->windowTitle().toStdString() + "\"";
    // A window without a title is told by the first text it shows.
    if (w->isWindow() && w->windowTitle().isEmpty())
        if (const auto* label = w->findChild<const QLabel*>(); label && !label->text().isEmpty())
            s += " saying \"" + label->text().left(80).toStdString() + "\"";
    return s;
}

class WindowStateGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        m_before = WindowState::Now();
        PointerAtAppStart().reset();
    }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const WindowState after = WindowState::Now();
        if (!after.app) return;
        std::vector<std::string> changes;
        // Made by this test, the application keeps the pointer where it was when it was made: as
        // the helper that made it noted, else as it was at the first event of its first widget.
        if (!m_before.app) {
            const QVariant noted = QCoreApplication::instance()->property(kAppStartPointerProperty);
            if (noted.isValid()) PointerAtAppStart() = noted.toPoint();
            if (PointerAtAppStart()) m_before.pointer = *PointerAtAppStart();
        }
        if ((m_before.app || PointerAtAppStart()) && after.pointer != m_before.pointer) {
            changes.push_back("the pointer moved from (" + std::to_string(m_before.pointer.x()) + ", " +
                              std::to_string(m_before.pointer.y()) + ") to (" +
                              std::to_string(after.pointer.x()) + ", " + std::to_string(after.pointer.y()) +
                              ")");
            QCursor::setPos(m_before.pointer);
        }
        if (after.focus != m_before.focus) {
            changes.push_back("the focus moved from " + Describe(m_before.focus) + " to " +
                              Describe(after.focus));
            if (m_before.focus) {
                m_before.focus->setFocus();
            } else if (after.focus) {
                after.focus->clearFocus();
            }
        }
        for (const QPointer<QWidget>& w : after.windows) {
            bool known = false;
            for (const QPointer<QWidget>& b : m_before.windows) known = known || b == w;
            if (known || !w) continue;
            changes.push_back("the window " + Describe(w) + " stayed visible");
            w->hide();
        }
        if (changes.empty()) return;
        std::string text =
            std::string(info.test_suite_name()) + "." + info.name() + " left its windows changed:";
        for (const std::string& c : changes) text += "\n  " + c;
        const char* mode = std::getenv("VOSTREL_WINDOW_STATE");
        if (mode && std::strcmp(mode, "report") == 0) {
            std::fprintf(stderr, "[  WARNING ] %s\n", text.c_str());
            return;
        }
        ADD_FAILURE() << text;
    }

private:
    WindowState m_before;
};

// Registered before main runs. The result printer is moved behind the guard, so that a test the
// guard fails is printed as failed.
const bool g_registered = [] {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new WindowStateGuard);
    if (printer) listeners.Append(printer);
    return true;
}();

}  // namespace
