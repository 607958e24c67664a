// The program's application object: an exception that leaves an event handler is logged and the
// program goes on handling events.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

#include "LogCapture.h"
#include "ProgramTestApp.h"

namespace {

class Thrower : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("the handler failed");
        if (e->type() == QEvent::Type(QEvent::User + 1)) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
};

TEST(ProgramApplication, AnExceptionLeavingAnEventHandlerIsLoggedAndTheProgramGoesOn) {
    ProgramTestApp();
    LogCapture log;
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.Has("Error", "TProgramApplication::notify", "the handler failed"));
    EXPECT_EQ(thrower.handled, 1);
}

}  // namespace
