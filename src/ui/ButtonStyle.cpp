#include "ui/ButtonStyle.h"

#include <QPalette>
#include <QPushButton>
#include <exception>

#include "runtime/Loger.h"

namespace {

struct Look {
    const char* border;
    const char* borderHot;  // also focused, checked and checked-hot
    const char* borderDown;
    const char* borderDisabled;
    const char* color;
    const char* colorHot;  // also checked
    const char* colorDown;
    const char* colorDisabled;
    const char* text;
};

const Look kLooks[] = {
    {"#FF8B02", "#FFA015", "#FF8502", "#EFEFEF", "#FF9902", "#FFAB2F", "#FF9102", "#F2F2F2", "#FFFFFF"},
    {"#E2E2E2", "#E2E2E2", "#E2E2E2", "#E2E2E2", "#F2F2F2", "#F2F2F2", "#F2F2F2", "#F2F2F2", "#BBBBBB"},
    {"#E2E2E2", "#FF9902", "#FF9902", "#EFEFEF", "#FFFFFF", "#FFF3E1", "#FFE6C3", "#F2F2F2", "#000000"},
};

// Text of a disabled button: the grey of the disabled look, so white text never stands on the
// light disabled background.
constexpr const char* kDisabledText = "#BBBBBB";

}  // namespace

void ButtonStyle::SetButtonColor(QPushButton* button, int style) {
    if (!button) return;
    try {
        // The button's own style elements go first, for every number, so that no sheet set
        // before (by a designer file or an earlier look) paints over the colours.
        button->setStyleSheet(QString());
        if (style < 1 || style > 3) return;
        const Look& l = kLooks[style - 1];
        const QString sheet =
            QStringLiteral(
                "QPushButton { background-color: %1; border: 1px solid %2; color: %3; }\n"
                "QPushButton:focus { border-color: %4; }\n"
                "QPushButton:hover { background-color: %5; border-color: %4; }\n"
                "QPushButton:checked { background-color: %5; border-color: %4; }\n"
                "QPushButton:pressed { background-color: %6; border-color: %7; }\n"
                "QPushButton:disabled { background-color: %8; border-color: %9; color: %10; }\n")
                .arg(l.color, l.border, l.text, l.borderHot, l.colorHot, l.colorDown, l.borderDown,
                     l.colorDisabled, l.borderDisabled)
                .arg(kDisabledText);
        button->setStyleSheet(sheet);
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, QColor(l.text));
        button->setPalette(pal);
        button->setProperty("buttonStyle", style);
    } catch (const std::exception&) {
        LOG_INFO("SetButtonColor Failed!", "");
    }
}
