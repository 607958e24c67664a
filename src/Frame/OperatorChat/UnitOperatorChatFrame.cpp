#include "Frame/OperatorChat/UnitOperatorChatFrame.h"

#include "ui/NotBuilt.h"

TOperatorChatFrame::TOperatorChatFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Operator chat")) {}

TOperatorChatFrame::~TOperatorChatFrame() = default;

void TOperatorChatFrame::ResetButtonColors() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::ResetButtonColors");
}

bool TOperatorChatFrame::HasEmoticonPicker() const {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::HasEmoticonPicker");
    return false;
}

void TOperatorChatFrame::HideEmoticonPicker() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::HideEmoticonPicker");
}

void TOperatorChatFrame::ClearUnreadCount() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::ClearUnreadCount");
}

void TOperatorChatFrame::TickOperatorTimes() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::TickOperatorTimes");
}

void TOperatorChatFrame::UpdateOperatorList() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::UpdateOperatorList");
}

void TOperatorChatFrame::Init() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::Init");
}

Quillmead::Vostrel::OChatItems* TOperatorChatFrame::GetCurrentChatItems() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::GetCurrentChatItems");
    return nullptr;
}

TCTabSheet* TOperatorChatFrame::GetOrCreateChatTab(const Quillmead::Vostrel::OpChatID& chatId) {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::GetOrCreateChatTab");
    (void)chatId;
    return nullptr;
}

void TOperatorChatFrame::SetFontName(const QString& face) {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::SetFontName");
    (void)face;
}

void TOperatorChatFrame::ComboFontSizeChange(double size) {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::ComboFontSizeChange");
    (void)size;
}

void TOperatorChatFrame::ReloadPage() {
    VOSTREL_NOT_BUILT("TOperatorChatFrame::ReloadPage");
}
