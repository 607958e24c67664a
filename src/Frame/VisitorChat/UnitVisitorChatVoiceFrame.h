#pragma once
// Voice recording for the current visitor.
// Not built yet: each operation logs once and does nothing.

#include <QWidget>

class TVisitorChatVoiceFrame : public QWidget {
public:
    explicit TVisitorChatVoiceFrame(QWidget* owner = nullptr);
    ~TVisitorChatVoiceFrame() override;
};
