#include "AI/UnitAiCorrectTooltipForm.h"

#include "ui/NotBuilt.h"

TAiCorrectTooltipForm::TAiCorrectTooltipForm(QWidget* owner, double scale) : QWidget(owner, Qt::ToolTip) {
    (void)scale;
    setAttribute(Qt::WA_ShowWithoutActivating);
    hide();
}

TAiCorrectTooltipForm::~TAiCorrectTooltipForm() = default;

void TAiCorrectTooltipForm::SetFontName(const QString& name) {
    VOSTREL_NOT_BUILT("TAiCorrectTooltipForm::SetFontName");
    (void)name;
}

void TAiCorrectTooltipForm::SetContent(const QWidget* anchor, const QString& suggestion, int width,
                                       int height, const QString& title) {
    VOSTREL_NOT_BUILT("TAiCorrectTooltipForm::SetContent");
    (void)anchor;
    (void)suggestion;
    (void)width;
    (void)height;
    (void)title;
}

void TAiCorrectTooltipForm::ShowAt(int x, int y, bool noSuggestion) {
    VOSTREL_NOT_BUILT("TAiCorrectTooltipForm::ShowAt");
    (void)x;
    (void)y;
    (void)noSuggestion;
}

void TAiCorrectTooltipForm::HideTip() {
    VOSTREL_NOT_BUILT("TAiCorrectTooltipForm::HideTip");
}

bool TAiCorrectTooltipForm::IsShowing() const {
    return false;
}
