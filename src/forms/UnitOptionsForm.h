#pragma once
// The options dialog; page 2 is the hot-key page.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TOptionsForm : public TModalFormEx {
public:
    explicit TOptionsForm(QWidget* owner = nullptr);
    ~TOptionsForm() override;

    void SetActivePage(int index);
};
