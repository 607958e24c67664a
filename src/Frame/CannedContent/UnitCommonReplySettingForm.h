#pragma once
// The canned-content settings window.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class TCommonReplySettingForm : public TModalFormEx {
public:
    explicit TCommonReplySettingForm(QWidget* owner = nullptr);
    ~TCommonReplySettingForm() override;

    void SelectPage(int pageKind);
};
