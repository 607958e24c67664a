#include "forms/UnitOptionsForm.h"

#include "ui/NotBuilt.h"

TOptionsForm::TOptionsForm(QWidget* owner) : TModalFormEx(owner) {}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::SetActivePage(int index) {
    VOSTREL_NOT_BUILT("TOptionsForm::SetActivePage");
    (void)index;
}
