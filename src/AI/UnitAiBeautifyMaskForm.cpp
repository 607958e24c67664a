#include "AI/UnitAiBeautifyMaskForm.h"

#include "ui/NotBuilt.h"

TAiBeautifyMaskForm::TAiBeautifyMaskForm(QWidget* owner)
    : TPlaceholderPane(owner, QString::fromUtf8("内容生成中...")) {}

TAiBeautifyMaskForm::~TAiBeautifyMaskForm() = default;

void TAiBeautifyMaskForm::StartAnimation() {
    VOSTREL_NOT_BUILT("TAiBeautifyMaskForm::StartAnimation");
}

void TAiBeautifyMaskForm::StopAnimation() {
    VOSTREL_NOT_BUILT("TAiBeautifyMaskForm::StopAnimation");
}
