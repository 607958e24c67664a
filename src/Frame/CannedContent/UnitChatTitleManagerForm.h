#pragma once
// The business-subject manager window.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TChatTitleManagerForm : public TModalFormEx {
public:
    explicit TChatTitleManagerForm(QWidget* owner = nullptr);
    ~TChatTitleManagerForm() override;
};
