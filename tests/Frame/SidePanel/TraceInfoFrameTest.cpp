/*
 * Fills the trace list of a visitor's pages with rows of mixed kinds, then drives it through real
 * mouse and wheel events. Page titles must show as literal text, and a click may hand an address
 * to the browser opener only for a web scheme. A recording opener takes the place of the browser,
 * so the clicks are judged by what it collected and by the captured log. The same frame is then
 * emptied, and its layout is checked in both states.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "Frame/SidePanel/UnitTraceInfoFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "forms/TestApp.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

// The opener holds this object's address, so the destructor must unset it before the list goes
// away. Returning true reports each address as opened.
struct BrowserCalls {
    BrowserCalls() {
        SetBrowserOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    ~BrowserCalls() { SetBrowserOpener(nullptr); }
    std::vector<std::string> opened;
};

// Scrolling comes first because the cell's rectangle is in viewport coordinates, and a click on a
// row out of view would miss. The cell must hold an item.
void ClickCell(QTableWidget* grid, int row, int column) {
    grid->scrollToItem(grid->item(row, column));
    const QRect box = grid->visualItemRect(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}

void Wheel(QWidget* target, int notches) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // Qt counts 120 units of angle per wheel notch, and a negative count scrolls down. sendEvent
    // delivers at once, so the scroll bar can be read right after.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

TEST(TraceInfoFrame, LayoutShowsHostileTraceAsTextAndOpensOnlyWebAddresses) {
    TestApp();
    LogCapture log;
    BrowserCalls browser;
    TTraceInfoFrame frame;
    frame.resize(460, 360);
    frame.show();
    std::vector<TTraceInfoFrame::Row> rows = {
        {"https://shop.example/a?x=1&y=2", "<img src=x onerror=\"app.click('x')\">商品页", 999999},
        {"javascript:alert(1)", "<script>alert(1)</script>", 3600000},
        {"", "plain <b>text</b>", 0},
        {"file:///etc/passwd", "", 0},
    };
    // With the four rows above this makes 44, more than the frame's height can show, which gives
    // the wheel a range to scroll.
    for (int i = 0; i < 40; ++i)
        rows.push_back({"http://site.example/p" + std::to_string(i), "页面 " + std::to_string(i), 0});
    frame.SetRows(rows);
    frame.SetCaption(QStringLiteral("Windows 10"));
    frame.SetBrowserText(QStringLiteral("Chrome 120"));
    frame.SetBitmap(16, 0);
    Quillmead::Vostrel::Test::Settle();

    QTableWidget* grid = frame.adv_TraceInfoList;
    ASSERT_EQ(grid->rowCount(), 44);
    // What the visitor's browser sent is shown exactly as text; the address stays in the cell's data.
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "<img src=x onerror=\"app.click('x')\">商品页");
    EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "<script>alert(1)</script>");
    EXPECT_EQ(grid->item(3, 0)->text().toStdString(), "file:///etc/passwd");  // no title: the address
    EXPECT_EQ(grid->item(0, 1)->text().toStdString(), "08:16");               // 999999 ms in UTC+8
    // 3600000 ms is one hour past midnight UTC, hence 09:00 at UTC+8.
    EXPECT_EQ(grid->item(1, 1)->text().toStdString(), "09:00");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text().toStdString(), "页面标题");
    EXPECT_EQ(frame.label_PageCount->text().toStdString(), "44页");
    EXPECT_EQ(frame.label_System->text().toStdString(), "Windows 10");
    EXPECT_TRUE(frame.image_Browser->isVisible());
    EXPECT_FALSE(frame.image_Browser->pixmap().isNull());
    EXPECT_EQ(LayoutCheck::Check(&frame).join(QChar(10)).toStdString(), "");
    LayoutCheck::Grab(&frame, QStringLiteral("side-trace-filled"));

    ClickCell(grid, 0, 0);
    ClickCell(grid, 1, 0);
    ClickCell(grid, 2, 0);
    ClickCell(grid, 3, 0);
    // Row 0 has a web address, yet a click on its time column must open nothing, so the count
    // below stays at one.
    ClickCell(grid, 0, 1);
    ASSERT_EQ(browser.opened.size(), size_t{1});
    EXPECT_EQ(browser.opened[0], "https://shop.example/a?x=1&y=2");
    EXPECT_TRUE(log.Has("Warn", "adv_TraceInfoListClickCell", "scheme javascript"));
    EXPECT_TRUE(log.Has("Warn", "adv_TraceInfoListClickCell", "scheme file"));
    EXPECT_TRUE(log.Has("Error", "adv_TraceInfoListClickCell", "strUrl is NULL!"));

    // The wheel moves three rows a notch and stops at either end.
    grid->scrollToTop();
    QScrollBar* bar = grid->verticalScrollBar();
    Wheel(grid->viewport(), -1);
    EXPECT_EQ(bar->value(), 3);
    Wheel(grid->viewport(), 1);
    // The first notch up returns from 3 to 0; this second one must stay there.
    Wheel(grid->viewport(), 1);
    EXPECT_EQ(bar->value(), 0);
    // Thirty notches of three rows ask for 90, well past the end of 44 rows.
    for (int i = 0; i < 30; ++i) Wheel(grid->viewport(), -1);
    EXPECT_EQ(bar->value(), bar->maximum());

    frame.SetNoVisitor();
    frame.SetCaption(QString());
    frame.SetBrowserText(QString());
    frame.SetBitmap(-1, -1);
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(grid->rowCount(), 0);
    // With no visitor the page count is blank, not a zero count.
    EXPECT_EQ(frame.label_PageCount->text().toStdString(), "");
    EXPECT_FALSE(frame.image_System->isVisible());
    EXPECT_EQ(LayoutCheck::Check(&frame).join(QChar(10)).toStdString(), "");
    LayoutCheck::Grab(&frame, QStringLiteral("side-trace-empty"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
