#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"

#include "ui/NotBuilt.h"

TVisitorChatInputFrame::TVisitorChatInputFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Chat input")) {}

TVisitorChatInputFrame::~TVisitorChatInputFrame() = default;

void TVisitorChatInputFrame::InitLanguage() {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::InitLanguage");
}

void TVisitorChatInputFrame::LoadQuotePage() {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::LoadQuotePage");
}

bool TVisitorChatInputFrame::HasEmoticonPicker() const {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::HasEmoticonPicker");
    return false;
}

void TVisitorChatInputFrame::HideEmoticonPicker() {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::HideEmoticonPicker");
}

void TVisitorChatInputFrame::HideAtListForm() {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::HideAtListForm");
}

void TVisitorChatInputFrame::SetFocusCallBackEnabled(bool enabled) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::SetFocusCallBackEnabled");
    (void)enabled;
}

void TVisitorChatInputFrame::RichEditSetFocus(bool focus, bool keyPress) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::RichEditSetFocus");
    (void)focus;
    (void)keyPress;
}

void TVisitorChatInputFrame::OnIASwitchImpl(Quillmead::Vostrel::Visitor* visitor, bool on) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::OnIASwitchImpl");
    (void)visitor;
    (void)on;
}

void TVisitorChatInputFrame::DisableToolButtons() {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::DisableToolButtons");
}

void TVisitorChatInputFrame::UpdateToolButtons(Quillmead::Vostrel::Visitor* visitor, bool preview) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::UpdateToolButtons");
    (void)visitor;
    (void)preview;
}

void TVisitorChatInputFrame::SetInputEnabled(Quillmead::Vostrel::Visitor* visitor, bool enabled, bool focus) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::SetInputEnabled");
    (void)visitor;
    (void)enabled;
    (void)focus;
}

void TVisitorChatInputFrame::SetSatisfactionSurveyAllowed(bool allowed) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::SetSatisfactionSurveyAllowed");
    (void)allowed;
}

void TVisitorChatInputFrame::SetSurveyFormAllowed(bool allowed) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::SetSurveyFormAllowed");
    (void)allowed;
}

void TVisitorChatInputFrame::ShowInputTooltip(const QString& title, const QString& text) {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::ShowInputTooltip");
    (void)title;
    (void)text;
}

void TVisitorChatInputFrame::HideInputTooltip() {
    VOSTREL_NOT_BUILT("TVisitorChatInputFrame::HideInputTooltip");
}
