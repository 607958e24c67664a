#pragma once
// The billing information window.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TAccoInfoForm : public TModalFormEx {
public:
    explicit TAccoInfoForm(QWidget* owner = nullptr);
    ~TAccoInfoForm() override;
};
