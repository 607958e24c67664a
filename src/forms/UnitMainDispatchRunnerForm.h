#pragma once
// The hidden window that runs dispatch_main's tasks on the user-interface thread: each task
// arrives as the custom event of message 1025.

#include <QEvent>
#include <QWidget>

#include "runtime/Dispatch.h"

class TMainDispatchRunnerForm : public QWidget, public IMainDispatchTarget {
public:
    static constexpr QEvent::Type kDispatchEvent = static_cast<QEvent::Type>(QEvent::User + 1025);

    explicit TMainDispatchRunnerForm(QWidget* owner = nullptr);
    ~TMainDispatchRunnerForm() override;

    bool IsMainThread() const override;
    bool Post(Task task) override;

protected:
    bool event(QEvent* e) override;
};
