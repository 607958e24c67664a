#pragma once
// The two evaluation windows the chat toolbar owns: one on the chats waiting for an evaluation,
// one on the chats waiting for a work order. They are the evaluation pane's windows; the
// toolbar creates them when the main window is shown and frees them with itself.

#include <QPointer>
#include <QWidget>

#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"

struct TVisitorChatToolbarFrame::EvaluateWindows {
    QPointer<QWidget> EvaluateForm;
    QPointer<QWidget> WorkOrderEvaluateForm;
    ~EvaluateWindows() {
        delete EvaluateForm.data();
        delete WorkOrderEvaluateForm.data();
    }
};
