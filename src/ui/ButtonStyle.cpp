#include "ui/ButtonStyle.h"

#include <QPalette>
#include <QPushButton>
#include <exception>

#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

struct Look {
    QColor border;
    QColor borderHot;  // also focused, checked and checked-hot
    QColor borderDown;
    QColor borderDisabled;
    QColor color;
    QColor colorHot;  // also checked
    QColor colorDown;
    QColor colorDisabled;
    QColor text;
};

const Look& LookOf(int style) {
    using namespace Palette;
    static const Look kLooks[] = {
        {AccentStrong, ButtonAccentHot, ButtonAccentDown, ButtonBorderDisabled, Accent, AccentLight,
         ButtonAccentPressed, Background, White},
        {ButtonBorderGrey, ButtonBorderGrey, ButtonBorderGrey, ButtonBorderGrey, Background, Background,
         Background, Background, RuleGrey},
        {ButtonBorderGrey, Accent, Accent, ButtonBorderDisabled, White, AccentPale, AccentPalePressed,
         Background, Black},
    };
    return kLooks[style - 1];
}

// A colour as the sheet writes it: "#RRGGBB".
QString SheetColour(const QColor& c) {
    return Palette::Css(c).toUpper();
}

// Text of a disabled button: the grey of the disabled look, so white text never stands on the
// light disabled background.
const QColor& DisabledText() {
    return Palette::RuleGrey;
}

}  // namespace

void ButtonStyle::SetButtonColor(QPushButton* button, int style) {
    if (!button) return;
    try {
        // The button's own style elements go first, for every number, so that no sheet set
        // before (by a designer file or an earlier look) paints over the colours.
        button->setStyleSheet(QString());
        if (style < 1 || style > 3) return;
        const Look& l = LookOf(style);
        const QString sheet =
            QStringLiteral(
                "QPushButton { background-color: %1; border: 1px solid %2; color: %3; }\n"
                "QPushButton:focus { border-color: %4; }\n"
                "QPushButton:hover { background-color: %5; border-color: %4; }\n"
                "QPushButton:checked { background-color: %5; border-color: %4; }\n"
                "QPushButton:pressed { background-color: %6; border-color: %7; }\n"
                "QPushButton:disabled { background-color: %8; border-color: %9; color: %10; }\n")
                .arg(SheetColour(l.color), SheetColour(l.border), SheetColour(l.text),
                     SheetColour(l.borderHot), SheetColour(l.colorHot), SheetColour(l.colorDown),
                     SheetColour(l.borderDown), SheetColour(l.colorDisabled), SheetColour(l.borderDisabled))
                .arg(SheetColour(DisabledText()));
        button->setStyleSheet(sheet);
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, l.text);
        button->setPalette(pal);
        button->setProperty("buttonStyle", style);
    } catch (const std::exception&) {
        LOG_INFO("SetButtonColor Failed!", "");
    }
}
