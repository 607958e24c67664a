#include "forms/UnitMainDispatchRunnerForm.h"

#include <QCoreApplication>
#include <QThread>

namespace {
class DispatchEvent : public QEvent {
public:
    explicit DispatchEvent(Task t) : QEvent(TMainDispatchRunnerForm::kDispatchEvent), task(std::move(t)) {}
    Task task;
};
}  // namespace

TMainDispatchRunnerForm::TMainDispatchRunnerForm(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

TMainDispatchRunnerForm::~TMainDispatchRunnerForm() {
    if (dispatch_get_main_window() == this) dispatch_set_main_window(nullptr);
}

bool TMainDispatchRunnerForm::IsMainThread() const {
    return QThread::currentThread() == thread();
}

bool TMainDispatchRunnerForm::Post(Task task) {
    // postEvent is thread-safe and takes ownership of the event
    QCoreApplication::postEvent(this, new DispatchEvent(std::move(task)));
    return true;
}

bool TMainDispatchRunnerForm::event(QEvent* e) {
    if (e->type() == kDispatchEvent) {
        auto* de = static_cast<DispatchEvent*>(e);
        if (de->task) de->task();  // dispatch_main wraps the task; it never throws here
        de->task = nullptr;
        return true;
    }
    return QWidget::event(e);
}
