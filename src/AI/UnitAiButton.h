#pragma once
// The floating AI-assistant button inside the main window.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TAiButton : public TPlaceholderPane {
public:
    explicit TAiButton(QWidget* owner = nullptr);
    ~TAiButton() override;

    void RefreshAiForm();
};
