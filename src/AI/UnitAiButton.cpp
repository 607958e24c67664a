#include "AI/UnitAiButton.h"

#include "ui/NotBuilt.h"

TAiButton::TAiButton(QWidget* owner) : QWidget(owner) {}

TAiButton::~TAiButton() = default;

void TAiButton::RefreshAiForm() {
    VOSTREL_NOT_BUILT("TAiButton::RefreshAiForm");
}
