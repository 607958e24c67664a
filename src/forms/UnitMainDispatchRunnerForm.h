#pragma once
// The hidden window that runs dispatch_main's tasks on the user-interface thread: each task
// travels inside its own custom event of message 1025 (one allocation, no queue of our own to
// lock against the poster). A runner going away (the login window's, once the main window's
// has taken over) first runs the tasks still on their way to it, so it loses none.

#include <QEvent>
#include <QWidget>
#include <atomic>

#include "runtime/Dispatch.h"

class TMainDispatchRunnerForm : public QWidget, public IMainDispatchTarget {
public:
    static constexpr QEvent::Type kDispatchEvent = static_cast<QEvent::Type>(QEvent::User + 1025);

    explicit TMainDispatchRunnerForm(QWidget* owner = nullptr);
    // Tasks still queued run here, on the user-interface thread, in their order; a log line
    // says how many.
    ~TMainDispatchRunnerForm() override;

    bool IsMainThread() const override;
    bool Post(Task task) override;
    size_t Pending() const;

protected:
    bool event(QEvent* e) override;

private:
    std::atomic<size_t> m_pending{0};
};
