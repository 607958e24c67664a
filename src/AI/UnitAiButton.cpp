#include "AI/UnitAiButton.h"

#include "ui/NotBuilt.h"

TAiButton::TAiButton(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("AI")) {}

TAiButton::~TAiButton() = default;

void TAiButton::RefreshAiForm() {
    VOSTREL_NOT_BUILT("TAiButton::RefreshAiForm");
}
