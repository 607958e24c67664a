#include "forms/UnitAboutForm.h"

#include "ui/NotBuilt.h"

TAboutForm::TAboutForm(QWidget* owner) : TModalFormEx(owner) {}

TAboutForm::~TAboutForm() = default;
