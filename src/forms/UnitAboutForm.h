#pragma once
// The about window.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TAboutForm : public TModalFormEx {
public:
    explicit TAboutForm(QWidget* owner = nullptr);
    ~TAboutForm() override;
};
