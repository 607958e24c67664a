#include "AI/UnitAiHintForm.h"

#include "ui/NotBuilt.h"

TAiHintForm::TAiHintForm(QWidget* owner, double scale) : QWidget(owner, Qt::ToolTip) {
    (void)scale;
    setAttribute(Qt::WA_ShowWithoutActivating);
    hide();
}

TAiHintForm::~TAiHintForm() = default;

void TAiHintForm::SetHintText(const QString& text) {
    m_text = text;
}

void TAiHintForm::SetAnchor(int x, int y) {
    VOSTREL_NOT_BUILT("TAiHintForm::SetAnchor");
    (void)x;
    (void)y;
}

void TAiHintForm::ShowHint() {
    VOSTREL_NOT_BUILT("TAiHintForm::ShowHint");
}

void TAiHintForm::HideHint() {
    VOSTREL_NOT_BUILT("TAiHintForm::HideHint");
}
