/*
 * Registers two display probes with AppLanguage; the first builds a form that is not shown on each
 * call, which needs an existing QApplication.
 */
#include "Controls/UnitSystemScaleInfoForm.h"

#include "Common/language/AppLanguage.h"

TSystemScaleInfoForm::TSystemScaleInfoForm(QWidget* owner) : QWidget(owner) {
    setWindowTitle(QStringLiteral("SystemScaleInfoForm"));
    resize(116, 96);
}

void InstallDisplayProbes() {
    AppLanguage::SetDisplayProbes(
        [] {
            TSystemScaleInfoForm form;
            return form.MeasuredScale();
        },
        [] { return 96; });
}
