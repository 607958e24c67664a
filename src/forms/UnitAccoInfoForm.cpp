#include "forms/UnitAccoInfoForm.h"

#include "ui/NotBuilt.h"

TAccoInfoForm::TAccoInfoForm(QWidget* owner) : TModalFormEx(owner) {}

TAccoInfoForm::~TAccoInfoForm() = default;
