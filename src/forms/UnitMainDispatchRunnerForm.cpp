#include "forms/UnitMainDispatchRunnerForm.h"

#include <QCoreApplication>
#include <QThread>

#include "runtime/Loger.h"

TMainDispatchRunnerForm::TMainDispatchRunnerForm(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

namespace {

class DispatchEvent : public QEvent {
public:
    explicit DispatchEvent(Task t) : QEvent(TMainDispatchRunnerForm::kDispatchEvent), task(std::move(t)) {}
    Task task;
};

}  // namespace

TMainDispatchRunnerForm::~TMainDispatchRunnerForm() {
    // Clearing the target waits for a sender that is handing this runner a task right now.
    if (dispatch_get_main_window() == this) dispatch_set_main_window(nullptr);
    const size_t left = m_pending.load();
    if (left == 0) return;
    // Run here rather than handed to the runner that took over: tasks queued there later by
    // the same thread must still run after these.
    LOG_INFO("TMainDispatchRunnerForm", std::to_string(left) + " queued tasks run before the runner goes");
    QCoreApplication::sendPostedEvents(this, kDispatchEvent);
}

bool TMainDispatchRunnerForm::IsMainThread() const {
    return QThread::currentThread() == thread();
}

bool TMainDispatchRunnerForm::Post(Task task) {
    ++m_pending;
    // postEvent is thread-safe and takes ownership of the event.
    QCoreApplication::postEvent(this, new DispatchEvent(std::move(task)));
    return true;
}

size_t TMainDispatchRunnerForm::Pending() const {
    return m_pending.load();
}

bool TMainDispatchRunnerForm::event(QEvent* e) {
    if (e->type() == kDispatchEvent) {
        --m_pending;
        Task task = std::move(static_cast<DispatchEvent*>(e)->task);
        if (task) task();  // dispatch_main wraps the task; it never throws here
        return true;
    }
    return QWidget::event(e);
}
