#include "Frame/VisitorChat/UnitVisitorChatVoiceFrame.h"

#include "ui/NotBuilt.h"

TVisitorChatVoiceFrame::TVisitorChatVoiceFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Voice")) {}

TVisitorChatVoiceFrame::~TVisitorChatVoiceFrame() = default;
