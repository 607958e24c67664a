#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"

#include "ui/NotBuilt.h"

TChatAssistantFrame::TChatAssistantFrame(QWidget* owner) : QWidget(owner) {}

TChatAssistantFrame::~TChatAssistantFrame() = default;

void TChatAssistantFrame::RefreshPanes() {
    VOSTREL_NOT_BUILT("TChatAssistantFrame::RefreshPanes");
}
