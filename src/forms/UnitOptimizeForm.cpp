#include "forms/UnitOptimizeForm.h"

#include "ui/NotBuilt.h"

TOptimizeForm::TOptimizeForm(QWidget* owner) : TModalFormEx(owner) {}

TOptimizeForm::~TOptimizeForm() = default;
