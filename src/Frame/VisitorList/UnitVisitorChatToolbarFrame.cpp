#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"

#include "ui/NotBuilt.h"

TVisitorChatToolbarFrame::TVisitorChatToolbarFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Chat toolbar")) {}

TVisitorChatToolbarFrame::~TVisitorChatToolbarFrame() = default;

void TVisitorChatToolbarFrame::ShowChatEvaluateForm() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::ShowChatEvaluateForm");
}

void TVisitorChatToolbarFrame::StartChatManageButtonTimer() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::StartChatManageButtonTimer");
}

void TVisitorChatToolbarFrame::UpdatePopupMenuButton(bool hide) {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::UpdatePopupMenuButton");
    (void)hide;
}

void TVisitorChatToolbarFrame::UseCompactLayout() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::UseCompactLayout");
}

void TVisitorChatToolbarFrame::ResetSearchEditText(bool force) {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::ResetSearchEditText");
    (void)force;
}

void TVisitorChatToolbarFrame::StopTimers() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::StopTimers");
}

void TVisitorChatToolbarFrame::CreateEvaluateForms() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::CreateEvaluateForms");
}

void TVisitorChatToolbarFrame::RefreshEvaluateSubjects() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::RefreshEvaluateSubjects");
}

void TVisitorChatToolbarFrame::FreeEvaluateForm() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::FreeEvaluateForm");
}

void TVisitorChatToolbarFrame::FreeSecondEvaluateForm() {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::FreeSecondEvaluateForm");
}

void TVisitorChatToolbarFrame::SetWindowState(const std::string& state) {
    VOSTREL_NOT_BUILT("TVisitorChatToolbarFrame::SetWindowState");
    (void)state;
}
