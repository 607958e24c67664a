#pragma once
// A notice box above the taskbar, with an optional contact panel.
// Not built yet: each operation logs once and does nothing.

#include <QString>

#include "ui/UnitModalFormEx.h"

class TMessageBoxExForm : public TModalFormEx {
public:
    TMessageBoxExForm(QWidget* owner, bool contact, const QString& caption, const QString& content);
    ~TMessageBoxExForm() override;

    void ShowBox(bool toFront);
};
