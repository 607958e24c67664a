// Empty lists, thousands of items, captions of 1,000 characters, zero or negative widths and
// scale factors: every control lays out sanely and neither hangs nor crashes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include "Controls/TCComboBox.h"
#include "Controls/TCControls.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCScrollView.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitSlideButton.h"
#include "Controls/UnitTooltipForm.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Controls/UnitZCustomListBoxSas.h"
#include "ControlsTestApp.h"

namespace {

const QString kLong = QString::fromUtf8("很长的标题").repeated(200);  // 1,000 characters

}  // namespace

// None of the five widths may hang or crash the three text calls, and FitTextToWidth has to return
// true even at -50.
TEST(BadInput, TextServicesAtAnyWidth) {
    AppFirst app;
    QFont f("DejaVu Sans");
    f.setPixelSize(13);
    for (int width : {-50, 0, 1, 7, 300}) {
        QString r;
        EXPECT_TRUE(TCControls::FitTextToWidth(&f, kLong, width, r, 0, "...", "en"));
        // Whatever was fitted must be the start of the caption once a trailing "..." is taken off.
        // An empty result passes too, since any string starts with the empty one.
        EXPECT_TRUE(kLong.startsWith(r.endsWith("...") ? r.chopped(3) : r));
        QStringList lines;
        TCControls::SplitTextToLines(&f, kLong, width, -1, &lines);
        QString wrapped;
        int h = 0;
        TCControls::WrapTextToWidth(kLong + "\n" + kLong, &f, width, 1000, wrapped, h);
        // Only 300 pixels has to yield lines; at the four smaller widths an empty result is
        // accepted.
        if (width >= 300) {
            EXPECT_FALSE(lines.isEmpty());
            EXPECT_FALSE(wrapped.isEmpty());
        }
    }
}

TEST(BadInput, ListsEmptyHugeAndLong) {
    AppFirst app;
    for (double scale : {-2.0, 0.0, 1.0, 3.0}) {
        TZCustomListBox list(nullptr, scale);
        list.ShowAt(100, 100);
        // With no items the list shows at height 0, and the wheel, press and close that follow
        // must cope with having no row to act on.
        EXPECT_EQ(list.height(), 0);
        list.FormMouseWheel(-120);
        list.FormMouseDown(Qt::LeftButton, QPoint(30, 30));
        list.CloseList();
        list.AddItem(kLong, 1, true, nullptr);
        for (int i = 0; i < 3000; ++i) list.AddTextItem(QString::number(i), "00:00:01");
        list.ShowAt(100, 100);
        EXPECT_GT(list.width(), 0);
        // Scales of 1 or less count as 1: -2.0, 0.0 and 1.0 all give 30, while 3.0 gives 90.
        EXPECT_EQ(list.ItemHeight, static_cast<int>(30 * (scale > 1 ? scale : 1)));
        list.FormMouseWheel(-120 * 50);
        list.grab();
        list.SetItemsText(QString());
        EXPECT_EQ(list.GetCount(), 0);
        TZCustomListBoxSas sas(nullptr, scale);
        // The captions run from 0 to 999 characters, twice over, so items 0 and 1000 are empty.
        for (int i = 0; i < 2000; ++i) sas.AddItem(kLong.left(i % 1000), i, false, nullptr);
        sas.TimerDrawTimer();
        // 1999 is the last valid index and -5 lies below the range; neither call may crash.
        sas.SetItemIndex(1999);
        sas.SetItemIndex(-5);
        sas.grab();
    }
}

TEST(BadInput, ComboTabsTooltipAndScrollView) {
    AppFirst app;
    QWidget window;
    window.resize(300, 300);
    auto* combo = new TCComboBox(&window, -1.0);
    combo->SetWidth(0);
    combo->SetWidth(-10);
    combo->SetItemHeight(-4);
    for (int i = 0; i < 1000; ++i) combo->Items->Add(kLong.left(i));
    window.show();
    combo->SetDroppedDown(true);
    combo->SetItemIndex(999);
    // 5000 is far past the last of the 1,000 items and is set while the list is still dropped
    // down.
    combo->SetItemIndex(5000);
    combo->SetDroppedDown(false);

    auto* pc = new TCPageControl(&window, nullptr, nullptr);
    pc->resize(0, 0);
    pc->SetAutoSize(true);
    for (int i = 0; i < 50; ++i) {
        auto* sheet = new TCTabSheet(pc);
        sheet->SetCaptionEllipsis(i % 2 == 0);
        sheet->SetCaption(kLong);
        sheet->SetPageControl(pc);
    }
    pc->resize(-5, 20);
    pc->LayoutTabs();
    // This order text is only commas and quotes and names no page, yet all 50 pages must survive
    // it, as they must when the control's own order is fed back.
    pc->SetTabOrder(QString(",,,\"\"\"").repeated(100));
    EXPECT_EQ(pc->GetPageCount(), 50);
    pc->SetTabOrder(pc->GetTabOrder());
    EXPECT_EQ(pc->GetPageCount(), 50);

    QCursor::setPos(10, 10);
    TTooltipForm tip(nullptr, -3.0);
    tip.SetTooltipInfo(QImage(), kLong + "\n" + kLong, kLong, -1, -1, -1);
    tip.SetTooltipInfo(QImage(), "", "", 5, 5, 0);
    tip.grab();

    TCScrollView view;
    view.resize(0, 0);
    // The view has no pages yet, so index 0 does not exist here and the wheel has nothing to
    // scroll.
    view.SetActivePageIndex(0);
    view.WheelAt(QPoint(0, 0), -120);
    auto* sheet = new TCScrollViewSheet(&view);
    sheet->SetCaption(kLong);
    sheet->SetScrollView(&view);
    view.resize(10, 10);
    EXPECT_EQ(view.GetPageCount(), 1);

    TSlideButton slide;
    slide.resize(0, 0);
    slide.grab();
    // The timer step is called directly, so it runs at zero size without waiting for the event
    // loop.
    slide.DoTimer();
}
