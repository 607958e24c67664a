#include "AI/UnitAiForm.h"

#include "ui/NotBuilt.h"

TAiForm::TAiForm(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("AI assistant")) {}

TAiForm::~TAiForm() = default;
