#include "forms/UnitAutoResponseForm.h"

#include "ui/NotBuilt.h"

TAutoResponseForm::TAutoResponseForm(QWidget* owner) : TModalFormEx(owner) {}

TAutoResponseForm::~TAutoResponseForm() = default;
