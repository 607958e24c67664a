#pragma once
// Voice recording for the current visitor.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TVisitorChatVoiceFrame : public TPlaceholderPane {
public:
    explicit TVisitorChatVoiceFrame(QWidget* owner = nullptr);
    ~TVisitorChatVoiceFrame() override;
};
