#include "Frame/VisitorChat/UnitVisitorChatVoiceFrame.h"

#include "ui/NotBuilt.h"

TVisitorChatVoiceFrame::TVisitorChatVoiceFrame(QWidget* owner) : QWidget(owner) {}

TVisitorChatVoiceFrame::~TVisitorChatVoiceFrame() = default;
