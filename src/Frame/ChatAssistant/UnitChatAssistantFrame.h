#pragma once
// The tab container of the chat-assistant panes.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TChatAssistantFrame : public TPlaceholderPane {
public:
    explicit TChatAssistantFrame(QWidget* owner = nullptr);
    ~TChatAssistantFrame() override;

    void RefreshPanes();
};
