#pragma once
// The transcript of an operator-to-operator chat.
// Not built yet: each operation logs once and does nothing.

#include <string>

#include "ui/PlaceholderPane.h"

class TOperatorChatDisplayFrame : public TPlaceholderPane {
public:
    explicit TOperatorChatDisplayFrame(QWidget* owner = nullptr);
    ~TOperatorChatDisplayFrame() override;

    void LoadOperatorBrowserUrl();
    void ExecuteJs(const std::string& script);
};
