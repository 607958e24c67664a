#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "forms/MainForm/MainFormFloatPanel.h"
#include "forms/TestApp.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

QString WriteIcon(const QTemporaryDir& dir, const char* name, QColor colour) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// The strip as the operator meets it over the chat page: icons from files, a page whose icon
// never arrived (the program's page picture stands in), a hint with markup shown as text; a
// click reaches the button's tag, a drag moves the strip and reports where it was dropped.
TEST(MainFormFloatPanelLayout, ButtonsWithAndWithoutIconsClickAndDrag) {
    TestApp();
    QTemporaryDir dir;
    QWidget page;
    page.resize(640, 420);
    LayoutCheck::PartShownAlone(&page);  // stands for the main window
    page.setStyleSheet("background:#eef1f5");
    TFloatButtonPanel panel(&page);
    const QString blue = WriteIcon(dir, "crm.png", QColor(0x2a, 0x7a, 0xe2));
    const QString hot = WriteIcon(dir, "crm-hot.png", QColor(0xe2, 0x2a, 0x2a));
    EXPECT_EQ(panel.AddButton("CRM", blue, hot), 0);
    EXPECT_EQ(panel.AddButton("CRM", blue, ""), 1);  // the same name twice: two buttons
    EXPECT_EQ(panel.AddButton("<b>orders</b>", dir.filePath("never-downloaded.png"), ""), 2);
    panel.setFixedWidth(panel.PanelWidth());
    panel.move(300, 20);
    panel.show();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    EXPECT_EQ(panel.PanelWidth(), 3 * 38 + 24);
    for (int tag = 0; tag < 3; ++tag) {
        QToolButton* b = panel.Button(tag);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->icon().isNull()) << tag;
        EXPECT_EQ(b->size(), QSize(26, 26));
    }
    EXPECT_EQ(panel.Button(2)->toolTip(), "&lt;b&gt;orders&lt;/b&gt;");
    EXPECT_EQ(panel.Button(2)->accessibleName(), "<b>orders</b>");
    EXPECT_TRUE(LayoutCheck::Check(&page).isEmpty()) << LayoutCheck::Check(&page).join("\n").toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(&page, "float-panel-three-buttons").isEmpty());

    std::vector<int> clicked;
    panel.onButtonClick = [&](int tag) { clicked.push_back(tag); };
    QTest::mouseClick(panel.Button(1), Qt::LeftButton);
    QTest::mouseClick(panel.Button(2), Qt::LeftButton);
    EXPECT_EQ(clicked, (std::vector<int>{1, 2}));

    QPoint dropped(-1, -1);
    panel.onMoved = [&](int left, int top) { dropped = {left, top}; };
    const QPoint grip(4, panel.height() / 2);  // the strip's margin, beside the first button
    QTest::mousePress(&panel, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&panel, grip + QPoint(-200, 100));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, grip + QPoint(-200, 100));
    EXPECT_EQ(dropped, QPoint(100, 120));
    EXPECT_EQ(panel.pos(), QPoint(100, 120));
    // Never dragged out of the page.
    QTest::mousePress(&panel, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&panel, grip + QPoint(-900, -900));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, grip + QPoint(-900, -900));
    EXPECT_EQ(panel.pos(), QPoint(0, 0));
    EXPECT_TRUE(LayoutCheck::Check(&page).isEmpty()) << LayoutCheck::Check(&page).join("\n").toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(&page, "float-panel-dragged").isEmpty());
}

}  // namespace
}  // namespace Quillmead::Vostrel
