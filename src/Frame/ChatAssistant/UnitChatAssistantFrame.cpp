#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"

#include "ui/NotBuilt.h"

TChatAssistantFrame::TChatAssistantFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Chat assistant")) {}

TChatAssistantFrame::~TChatAssistantFrame() = default;

void TChatAssistantFrame::RefreshPanes() {
    VOSTREL_NOT_BUILT("TChatAssistantFrame::RefreshPanes");
}
