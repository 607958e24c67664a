/*
 * Exercises the pop-up list, and the button that opens one, by sending mouse and wheel events
 * straight to the widget and reading its state. ListWorld supplies an application, a host and a
 * list; a test typically fills the list, opens it with ShowAt and hits rows through Row or Click.
 * Filling comes before opening because a closed list is laid out only when it is shown. The
 * expected sizes rest on a shadow margin of 16, rows of 30 and a scroll bar strip of 8.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "Controls/UnitEnhancedSpeedButton.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "ControlsTestApp.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"

namespace {

// The list gets host as its parent, and closeUps counts each OnCloseUp; a test that needs the
// order of calls puts its own handler in place of the counter.
struct ListWorld {
    AppFirst app;
    QWidget host;
    TZCustomListBox* list = new TZCustomListBox(&host, 1.0);
    int closeUps = 0;
    ListWorld() {
        list->OnCloseUp = [this](QObject*) { ++closeUps; };
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i) list->AddItem(QString("row %1").arg(i), i, false, nullptr);
    }
    // Centre of a row in the list's own coordinates, moved up by the scroll position. With margin
    // 16, rows of 30, TopIndex 30 and no pixel shift, position 31 gives y 16 + 30 + 15 = 61. A
    // position outside the visible page yields a point off the rows.
    QPoint Row(int position) const {
        return QPoint(list->ShadowMargin + 20, list->ShadowMargin +
                                                   (position - list->TopIndex) * list->ItemHeight -
                                                   list->ScrollPixelShift() + list->ItemHeight / 2);
    }
    // Only the press is sent, since the list already acts on that.
    void Click(int position) { SendMouse(list, QEvent::MouseButtonPress, Row(position)); }
};

}  // namespace

TEST(TZCustomListBox, SizesAndScrollBar) {
    // The list grows by 30 a row up to ten rows, plus 16 of margin above and below; from the
    // eleventh row on it keeps that height and shows the bar. An empty list has height 0, without
    // margins.
    const struct {
        int items;
        int height;
        bool bar;
    } cases[] = {{0, 0, false},
                 {1, 30 + 32, false},
                 {10, 300 + 32, false},
                 {11, 300 + 32, true},
                 {40, 300 + 32, true}};
    for (const auto& k : cases) {
        ListWorld w;
        w.Fill(k.items);
        w.list->ShowAt(100, 100);
        EXPECT_EQ(w.list->height(), k.height) << k.items;
        EXPECT_EQ(w.list->ScrollBarVisible, k.bar);
        if (k.items == 0) {
            EXPECT_TRUE(w.list->ItemRegions.empty());
            continue;
        }
        const int rowRight = static_cast<int>(w.list->ItemRegions.begin()->second.boundingRect().right());
        EXPECT_EQ(rowRight, w.list->width() - 16 - (k.bar ? 8 : 0)) << k.items;  // rows narrow by the strip
        if (k.items == 40) {
            EXPECT_EQ(w.list->ThumbLength, 30);  // hidden 900: clamped
        }
    }
}

TEST(TZCustomListBox, ThumbAtTheBottomShowsTheLastPage) {
    ListWorld w;
    w.Fill(40);
    w.list->ShowAt(100, 100);
    // Half of the bar's 8 pixels in from the margin and 10 below the top of the rows, which lies
    // on the 30-pixel thumb while the list is unscrolled.
    const QPoint thumb(w.list->width() - 16 - 4, 16 + 10);
    SendMouse(w.list, QEvent::MouseMove, thumb, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(w.list->ThumbHot());
    SendMouse(w.list, QEvent::MouseButtonPress, thumb);
    ASSERT_TRUE(w.list->Dragging());
    SendMouse(w.list, QEvent::MouseMove, thumb + QPoint(0, 1000), Qt::NoButton, Qt::LeftButton);
    // The pull of 1000 is limited to the track: 300 less the thumb's 30 leaves 270, which stands
    // for all 900 hidden pixels, or 30 rows above the page.
    EXPECT_EQ(w.list->ThumbPos, 270);
    EXPECT_EQ(w.list->TopIndex, 30);
    EXPECT_EQ(w.list->ScrollPixelShift(), 0);
    EXPECT_EQ(w.list->VisibleRowCount, 10);
    SendMouse(w.list, QEvent::MouseButtonRelease, thumb);
    EXPECT_FALSE(w.list->Dragging());
    SendWheel(w.list, QPoint(50, 50), 240);  // two notches up: 60 pixels of thumb
    EXPECT_EQ(w.list->ThumbPos, 210);
}

TEST(TZCustomListBox, WheelWithoutScrollBarAndDisabledRowsDoNothing) {
    ListWorld w;
    w.Fill(3);
    w.list->SetItemEnabled(1, false);
    int clicks = 0;
    w.list->OnItemClick = [&](QObject*) { ++clicks; };
    w.list->ShowAt(100, 100);
    SendWheel(w.list, QPoint(50, 50), -120);
    EXPECT_EQ(w.list->ThumbPos, 0);
    // A disabled row takes the pointer and the press without effect: no hover, no click handler,
    // no selection, and the list stays open.
    SendMouse(w.list, QEvent::MouseMove, w.Row(1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.list->HoverIndex, -1);
    w.Click(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(w.list->IsShown);
    EXPECT_EQ(w.list->ItemIndex, -1);
}

TEST(TZCustomListBox, ClickSelectsClosesOnceAndRaisesTheRecordsClick) {
    ListWorld w;
    std::vector<std::string> order;
    w.list->AddItem("a", 1, false, [&](QObject*) { order.push_back("record"); });
    w.list->AddItem("b", 2, false, [&](QObject*) { order.push_back("record b"); });
    w.list->OnItemClick = [&](QObject*) { order.push_back("item"); };
    w.list->OnCloseUp = [&](QObject*) { order.push_back("closeup"); };
    w.list->ShowAt(100, 100);
    w.Click(0);
    // The close-up is raised once and before either click handler; the record's own click comes
    // before the general one.
    EXPECT_EQ(order, (std::vector<std::string>{"closeup", "record", "item"}));
    EXPECT_FALSE(w.list->isVisible());
    EXPECT_EQ(w.list->GetSelectedItemId(), 1);
    EXPECT_EQ(w.list->GetSelectedText(), "a");
    // The pop-up closing itself (a click elsewhere) also raises it once.
    order.clear();
    w.list->ShowAt(100, 100);
    w.list->close();
    EXPECT_EQ(order, std::vector<std::string>{"closeup"});
    // KeepOpen makes the widget refuse close(), so it stays visible.
    w.list->KeepOpen = true;
    w.list->ShowAt(100, 100);
    w.list->close();
    EXPECT_TRUE(w.list->isVisible());
}

TEST(TZCustomListBox, FilterMenuTogglesAndStaysOpen) {
    ListWorld w;
    w.list->CloseOnClick = false;
    w.list->ToggleCheckOnClick = true;
    w.Fill(3);
    w.list->ShowAt(100, 100);
    w.Click(2);
    EXPECT_TRUE(w.list->GetItemChecked(2));
    EXPECT_TRUE(w.list->isVisible());
    w.Click(2);
    EXPECT_FALSE(w.list->GetItemChecked(2));
    EXPECT_EQ(w.closeUps, 0);
}

// The exclusive group follows the items, not their positions.
TEST(TZCustomListBox, ExclusiveGroupIsKeyedByItem) {
    ListWorld w;
    w.list->AddItem("A", 1, true, nullptr);
    w.list->AddItem("A", 2, true, nullptr);  // same caption: still its own member
    w.list->AddItem("plain", 3, false, nullptr);
    w.list->SetItemChecked(0, true);
    w.list->SetItemChecked(2, true);
    w.list->SetItemChecked(1, true);
    EXPECT_FALSE(w.list->GetItemChecked(0));
    EXPECT_TRUE(w.list->GetItemChecked(1));
    EXPECT_TRUE(w.list->GetItemChecked(2));  // not in the group
    w.list->SetItemChecked(1, false);
    EXPECT_FALSE(w.list->GetItemChecked(0));  // unchecking touches nobody else
    // Everything moves down one: the two A's are now at 1 and 2 and plain at 3. The new item is no
    // member of the group, so it stays checked beside them.
    w.list->InsertItem("first", 0, 9);
    w.list->SetItemChecked(0, true);
    w.list->SetItemChecked(1, true);  // the first "A", now at 1
    EXPECT_TRUE(w.list->GetItemChecked(0));
    EXPECT_TRUE(w.list->GetItemChecked(3));
    w.list->SetItemChecked(3, false);
    // Back to the earlier positions: the first A is at 0, still checked, until the second at 1
    // takes over.
    w.list->DeleteItem(0);
    w.list->SetItemChecked(1, true);  // the second "A"
    EXPECT_FALSE(w.list->GetItemChecked(0));
    // A refill keeps neither the group nor the old selection.
    w.list->SetItemIndex(1);
    w.list->SetItemsText("x\ny\nz\n");
    EXPECT_EQ(w.list->ItemIndex, -1);
    EXPECT_EQ(w.list->HoverIndex, -1);
    // Positions 0 and 1 held the exclusive pair before the refill, yet both can now be checked
    // together.
    w.list->SetItemChecked(0, true);
    w.list->SetItemChecked(1, true);
    EXPECT_TRUE(w.list->GetItemChecked(0));
}

TEST(TZCustomListBox, ItemsTextAndLookups) {
    ListWorld w;
    w.list->SetItemsText("a\nb\n");
    EXPECT_EQ(w.list->GetItemsText(), "a\nb\n");
    // The address is kept to tell a rebuild from a list left alone.
    const ItemInfo* before = w.list->GetItemInfo(0);
    w.list->SetItemsText(w.list->GetItemsText());
    EXPECT_EQ(w.list->GetItemInfo(0), before);  // same text: no rebuild
    w.list->SetItemsText("a\nb");
    EXPECT_EQ(w.list->GetCount(), 2);
    w.list->AddItem("c", 5, false, nullptr);
    w.list->AddItem("d", 5, false, nullptr);
    ItemInfo info;
    EXPECT_TRUE(w.list->GetItemInfoById(5, info));
    EXPECT_EQ(info.Caption, "d");  // the last match wins
    EXPECT_FALSE(w.list->GetItemInfoById(77, info));
    EXPECT_EQ(w.list->GetSelectedItemId(), -1);
    EXPECT_EQ(w.list->GetSelectedText(), "");
    EXPECT_FALSE(w.list->GetItemChecked(99));
    w.list->SetItemIndex(3);
    EXPECT_EQ(w.list->HoverIndex, 3);
}

// A closed list refilled (the title bar's, on every refresh) is measured and laid out only when
// it opens, and opens as one refilled while open.
TEST(TZCustomListBox, AClosedListRefilledIsLaidOutWhenItOpens) {
    const QString rows = QStringLiteral("short\na caption a good deal longer than the rest\nmid one\n");
    ListWorld open;
    open.list->ShowAt(100, 100);
    // Refilled while shown, this list is the measure for the closed one below.
    open.list->SetItemsText(rows);

    ListWorld closed;
    closed.list->SetItemsText(QStringLiteral("old\n"));
    const int draws = closed.list->DrawListCount();
    closed.list->SetItemsText(rows);
    EXPECT_EQ(closed.list->DrawListCount(), draws) << "laid out while closed";
    EXPECT_EQ(closed.list->GetItemsText(), rows);
    ASSERT_EQ(closed.list->GetCount(), 3);
    closed.list->ShowAt(100, 100);
    EXPECT_EQ(closed.list->size(), open.list->size());
    EXPECT_EQ(closed.list->MaxTextWidth, open.list->MaxTextWidth);
    // Keeps the equality above from passing with two unmeasured zeros.
    EXPECT_GT(closed.list->MaxTextWidth, 0);
    EXPECT_EQ(closed.list->ItemRegions.size(), open.list->ItemRegions.size());
}

TEST(TZCustomListBox, TimeColumnWidthResetsOnlyWithTheColumn) {
    for (bool column : {true, false}) {
        ListWorld w;
        w.list->ShowTimeColumn = column;
        w.list->AddTextItem("a rather long caption", "12:00:00");
        ASSERT_GT(w.list->MaxTextWidth, 0);
        w.list->ClearItems();
        w.list->SetItemsText("");
        // One comparison serves both passes: emptying the list returns the width to 0 with the
        // time column, and leaves the old width without it.
        EXPECT_EQ(w.list->MaxTextWidth == 0, column);
    }
}

TEST(TZCustomListBox, KeptOnTheVirtualScreen) {
    ListWorld w;
    w.Fill(3);
    const QRect v = QGuiApplication::primaryScreen()->virtualGeometry();
    // Three rows need 122 pixels of height and only about 10 remain, so the list is pushed back
    // until its last pixel column and row meet the screen's; QRect's right and bottom are
    // inclusive.
    w.list->ShowAt(v.right() - 10, v.bottom() - 10);
    EXPECT_EQ(w.list->geometry().right(), v.right());
    EXPECT_EQ(w.list->geometry().bottom(), v.bottom());
    w.list->ShowAt(v.left() - 5000, v.top() - 5000);
    EXPECT_EQ(w.list->x(), v.left());
    EXPECT_EQ(w.list->y(), v.top());
}

TEST(TZCustomListBox, HideSelectionPaintsOnlyTheHover) {
    for (bool hide : {false, true}) {
        ListWorld w;
        w.list->HideSelection = hide;
        w.Fill(3);
        w.list->SetItemIndex(1);
        // SetItemIndex sets the hover too, so it is cleared here; otherwise the orange could come
        // from the hover and not from the selection.
        w.list->HoverIndex = -1;
        w.list->ShowAt(100, 100);
        const QImage img = w.list->grab().toImage();
        const QColor c = img.pixelColor(w.list->width() - 30, w.Row(1).y());
        EXPECT_EQ(c == QColor(255, 153, 2), !hide) << c.name().toStdString();
    }
}

TEST(TEnhancedSpeedButton, OpensItsListUnderItself) {
    AppFirst app;
    QWidget host;
    host.setGeometry(200, 200, 300, 200);
    auto* button = new TEnhancedSpeedButton(&host);
    button->setGeometry(20, 30, 120, 30);
    TImageList one(8, 8), two(8, 8);
    one.Add(ControlPictures::Make(ControlPictures::Glyph::ArrowDown, 8, Qt::black));
    two.Add(ControlPictures::Make(ControlPictures::Glyph::ArrowDown, 8, Qt::black));
    two.Add(ControlPictures::Make(ControlPictures::Glyph::ArrowUp, 8, Qt::black));
    button->ArrowImages = &one;
    button->ArrowHotImages = &one;
    button->ArrowIndex = 0;
    button->DropDownAlignRight = false;
    button->DropDownList->AddItem("one", 1, false, nullptr);
    host.show();
    button->click();
    EXPECT_TRUE(button->DropDownList->IsShown);
    EXPECT_EQ(button->ArrowIndex, 0);  // one picture: the arrow never switches
    // The window's position includes the shadow margin of 16, so the visible content starts that
    // much further in: at the button's left edge, 2 pixels below its height of 30.
    const QPoint content = button->DropDownList->pos() + QPoint(16, 16);
    EXPECT_EQ(content, button->mapToGlobal(QPoint(0, 30 + 2)));
    button->DropDownList->CloseList();
    button->ArrowImages = &two;
    button->ArrowHotImages = &two;
    // With a second picture the arrow changes while the list is open and goes back on closing.
    button->click();
    EXPECT_EQ(button->ArrowIndex, 1);
    button->DropDownList->CloseList();
    EXPECT_EQ(button->ArrowIndex, 0);
    button->TextAlignRight = 0;
    EXPECT_EQ(button->CaptionX(), 6);
}

// Without a compositing manager the list shows its frame alone, so no black shadow surrounds it,
// also after it grew while shown; with one the shadow round it is drawn.
TEST(TZCustomListBox, WithoutACompositorTheListIsItsFrameAlone) {
    for (const int composited : {0, 1}) {
        SCOPED_TRACE(composited);
        const CompositingTestAccess::Forced forced(composited);
        ListWorld w;
        w.Fill(2);
        w.list->ShowAt(100, 100);
        const int m = w.list->ShadowMargin;
        for (const int rows : {2, 5}) {
            SCOPED_TRACE(rows);
            if (composited) {
                EXPECT_TRUE(w.list->mask().isEmpty());
            } else {
                // The mask cuts the shadow margin away: two rows give a window 92 high and a mask
                // of 60.
                EXPECT_EQ(w.list->mask(), QRegion(m, m, w.list->width() - 2 * m, w.list->height() - 2 * m));
            }
            // Grows the list from 2 rows to 5 while shown, so that the second pass sees the mask
            // follow; the last growth, to 8, still needs no bar.
            w.Fill(3);
            w.list->ShowList();
        }
        w.Click(1);
        EXPECT_EQ(w.list->ItemIndex, 1) << "the rows answer inside the frame";
    }
}
