#include "Frame/CannedContent/UnitCommonReplySettingForm.h"

#include "ui/NotBuilt.h"

TCommonReplySettingForm::TCommonReplySettingForm(QWidget* owner) : TModalFormEx(owner) {}

TCommonReplySettingForm::~TCommonReplySettingForm() = default;

void TCommonReplySettingForm::SelectPage(int pageKind) {
    VOSTREL_NOT_BUILT("TCommonReplySettingForm::SelectPage");
    (void)pageKind;
}
