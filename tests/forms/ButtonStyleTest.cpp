/*
 * Applies the numbered button looks to real push buttons and checks them two ways: by the pixels
 * and palette of a drawn button, and by the text of its style sheet.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include "forms/ButtonStyle.h"

namespace {

void EnsureApp() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, hence the
    // statics. The instance is created once, shared by the tests and never deleted.
    static int argc = 1;
    static char arg0[] = "test_forms";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

QColor Centre(QPushButton& b) {
    b.resize(80, 30);
    QImage img = b.grab().toImage();
    // On an 80x30 image this is pixel (40, 3).
    return img.pixelColor(img.width() / 2, 3);  // above the caption, inside the border
}

// What a user sees: the background and text of each look, normal and disabled.
TEST(ButtonStyle, PaintsTheThreeLooks) {
    EnsureApp();
    const struct {
        int style;
        const char *background, *text, *disabled;
    } looks[] = {
        {1, "#ff9902", "#ffffff", "#f2f2f2"},
        {2, "#f2f2f2", "#bbbbbb", "#f2f2f2"},
        {3, "#ffffff", "#000000", "#f2f2f2"},
    };
    for (const auto& l : looks) {
        QPushButton b("OK");
        ButtonStyle::SetButtonColor(&b, l.style);
        EXPECT_EQ(Centre(b).name(), l.background) << l.style;
        EXPECT_EQ(b.palette().color(QPalette::ButtonText).name(), l.text) << l.style;
        // The same button is drawn again after disabling, so style 1 must go from #ff9902 to
        // #f2f2f2.
        b.setEnabled(false);
        EXPECT_EQ(Centre(b).name(), l.disabled) << l.style;
    }
}

TEST(ButtonStyle, StatesCarryTheirColours) {
    EnsureApp();
    QPushButton b;
    ButtonStyle::SetButtonColor(&b, 1);
    const QString sheet = b.styleSheet();
    // Matched as exact text: a change of spacing or letter case in the sheet fails here even if
    // the colours stay the same.
    for (const char* part : {"QPushButton:hover { background-color: #FFAB2F; border-color: #FFA015; }",
                             "QPushButton:pressed { background-color: #FF9102; border-color: #FF8502; }",
                             "QPushButton:checked { background-color: #FFAB2F; border-color: #FFA015; }"})
        EXPECT_TRUE(sheet.contains(part)) << part;
    ButtonStyle::SetButtonColor(&b, 3);
    EXPECT_TRUE(
        b.styleSheet().contains("QPushButton:pressed { background-color: #FFE6C3; border-color: #FF9902; }"));
}

TEST(ButtonStyle, OtherStyleNumbersAndNullChangeNothing) {
    EnsureApp();
    QPushButton b;
    ButtonStyle::SetButtonColor(&b, 3);
    const QString before = b.styleSheet();
    // 0 and 4 lie just outside the styles 1 to 3; the sheet of style 3 must survive both.
    ButtonStyle::SetButtonColor(&b, 0);
    ButtonStyle::SetButtonColor(&b, 4);
    EXPECT_EQ(b.styleSheet(), before);
    // No expectation follows: the null call passes by returning.
    ButtonStyle::SetButtonColor(nullptr, 1);
}

}  // namespace
