#pragma once
// The log-fetch dialog: a date-range page that starts the log tool.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class THarrowickForm : public TModalFormEx {
public:
    explicit THarrowickForm(QWidget* owner = nullptr);
    ~THarrowickForm() override;

    void ReloadPage();
};
