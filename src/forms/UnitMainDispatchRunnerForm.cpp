#include "forms/UnitMainDispatchRunnerForm.h"

#include <QCoreApplication>
#include <QThread>

#include "runtime/Loger.h"

TMainDispatchRunnerForm::TMainDispatchRunnerForm(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

TMainDispatchRunnerForm::~TMainDispatchRunnerForm() {
    // Clearing the target waits for a sender that is handing this runner a task right now.
    if (dispatch_get_main_window() == this) dispatch_set_main_window(nullptr);
    std::deque<Task> left;
    {
        std::lock_guard<std::mutex> g(m_lock);
        left.swap(m_tasks);
    }
    if (left.empty()) return;
    // Run here rather than handed to the runner that took over: tasks queued there later by
    // the same thread must still run after these.
    LOG_INFO("TMainDispatchRunnerForm",
             std::to_string(left.size()) + " queued tasks run before the runner goes");
    for (Task& task : left)
        if (task) task();  // dispatch_main wraps the task; it never throws here
}

bool TMainDispatchRunnerForm::IsMainThread() const {
    return QThread::currentThread() == thread();
}

bool TMainDispatchRunnerForm::Post(Task task) {
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_tasks.push_back(std::move(task));
    }
    // One event per task; postEvent is thread-safe and takes ownership of the event.
    QCoreApplication::postEvent(this, new QEvent(kDispatchEvent));
    return true;
}

size_t TMainDispatchRunnerForm::Pending() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_tasks.size();
}

bool TMainDispatchRunnerForm::event(QEvent* e) {
    if (e->type() == kDispatchEvent) {
        Task task;
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (m_tasks.empty()) return true;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        if (task) task();  // dispatch_main wraps the task; it never throws here
        return true;
    }
    return QWidget::event(e);
}
