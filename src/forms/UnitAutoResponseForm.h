#pragma once
// The auto-response settings window.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TAutoResponseForm : public TModalFormEx {
public:
    explicit TAutoResponseForm(QWidget* owner = nullptr);
    ~TAutoResponseForm() override;
};
