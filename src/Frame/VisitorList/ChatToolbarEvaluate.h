#pragma once
// The two evaluation windows the chat toolbar owns: one on the chats waiting for an evaluation,
// one on the chats waiting for a work order. They are the evaluation pane's windows; the
// toolbar creates them when the main window is shown and frees them with itself.

#include <QPointer>
#include <QWidget>

#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"

struct TVisitorChatToolbarFrame::EvaluateWindows {
    QPointer<TChatEvaluateForm> EvaluateForm;           // type 0
    QPointer<TChatEvaluateForm> WorkOrderEvaluateForm;  // type 2
    ~EvaluateWindows() {
        delete EvaluateForm.data();
        delete WorkOrderEvaluateForm.data();
    }
};
