#include "AI/UnitAiForm.h"

#include "ui/NotBuilt.h"

TAiForm::TAiForm(QWidget* owner) : QWidget(owner) {}

TAiForm::~TAiForm() = default;
