#include "forms/MainForm/UnitHarrowickForm.h"

#include "ui/NotBuilt.h"

THarrowickForm::THarrowickForm(QWidget* owner) : TModalFormEx(owner) {}

THarrowickForm::~THarrowickForm() = default;

void THarrowickForm::ReloadPage() {
    VOSTREL_NOT_BUILT("THarrowickForm::ReloadPage");
}
