#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include "forms/TestApp.h"
#include "ui/ButtonStyle.h"

namespace {

QColor Centre(QPushButton& b) {
    b.resize(80, 30);
    QImage img = b.grab().toImage();
    return img.pixelColor(img.width() / 2, 3);  // above the caption, inside the border
}

// What a user sees: the background and text of each look, normal and disabled.
TEST(ButtonStyle, PaintsTheThreeLooks) {
    TestApp();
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
        b.setEnabled(false);
        EXPECT_EQ(Centre(b).name(), l.disabled) << l.style;
    }
}

TEST(ButtonStyle, StatesCarryTheirColours) {
    TestApp();
    QPushButton b;
    ButtonStyle::SetButtonColor(&b, 1);
    const QString sheet = b.styleSheet();
    for (const char* part : {"QPushButton:hover { background-color: #FFAB2F; border-color: #FFA015; }",
                             "QPushButton:pressed { background-color: #FF9102; border-color: #FF8502; }",
                             "QPushButton:checked { background-color: #FFAB2F; border-color: #FFA015; }"})
        EXPECT_TRUE(sheet.contains(part)) << part;
    ButtonStyle::SetButtonColor(&b, 3);
    EXPECT_TRUE(
        b.styleSheet().contains("QPushButton:pressed { background-color: #FFE6C3; border-color: #FF9902; }"));
}

// Every number clears the button's own style elements; only 1-3 then paint a look.
TEST(ButtonStyle, OtherStyleNumbersOnlyClearTheStyleElements) {
    TestApp();
    for (int style : {0, 4, -1}) {
        QPushButton b("OK");
        b.setStyleSheet("QPushButton { background-color: #123456; }");
        QPalette pal = b.palette();
        pal.setColor(QPalette::ButtonText, QColor("#654321"));
        b.setPalette(pal);
        ButtonStyle::SetButtonColor(&b, style);
        EXPECT_TRUE(b.styleSheet().isEmpty()) << style;
        EXPECT_NE(Centre(b).name(), "#123456") << style;
        EXPECT_EQ(b.palette().color(QPalette::ButtonText).name(), "#654321") << style << ": nothing more";
    }
    ButtonStyle::SetButtonColor(nullptr, 1);
    ButtonStyle::SetButtonColor(nullptr, 7);
}

}  // namespace
