#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"

#include "ui/NotBuilt.h"

TVisitorChatDisplayFrame::TVisitorChatDisplayFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Chat transcript")) {}

TVisitorChatDisplayFrame::~TVisitorChatDisplayFrame() = default;

void TVisitorChatDisplayFrame::InitDisplay() {
    VOSTREL_NOT_BUILT("TVisitorChatDisplayFrame::InitDisplay");
}

void TVisitorChatDisplayFrame::LoadVisitorBrowserUrl() {
    VOSTREL_NOT_BUILT("TVisitorChatDisplayFrame::LoadVisitorBrowserUrl");
}

void TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl() {
    VOSTREL_NOT_BUILT("TVisitorChatDisplayFrame::UpdateVisitorChatDispalyImpl");
}

void TVisitorChatDisplayFrame::OnIASwitchImpl(Quillmead::Vostrel::Visitor* visitor, bool on) {
    VOSTREL_NOT_BUILT("TVisitorChatDisplayFrame::OnIASwitchImpl");
    (void)visitor;
    (void)on;
}

void TVisitorChatDisplayFrame::SetSearchable(bool searchable) {
    VOSTREL_NOT_BUILT("TVisitorChatDisplayFrame::SetSearchable");
    (void)searchable;
}

void TVisitorChatDisplayFrame::ReloadPage() {
    VOSTREL_NOT_BUILT("TVisitorChatDisplayFrame::ReloadPage");
}
