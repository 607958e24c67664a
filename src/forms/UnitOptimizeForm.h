#pragma once
// The performance options; its result is 6 when the operator confirms.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TOptimizeForm : public TModalFormEx {
public:
    explicit TOptimizeForm(QWidget* owner = nullptr);
    ~TOptimizeForm() override;
};
