#pragma once
// The AI assistant window; told the page in front on event 130.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TAiForm : public TPlaceholderPane {
public:
    explicit TAiForm(QWidget* owner = nullptr);
    ~TAiForm() override;
};
