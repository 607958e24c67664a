/*
 * Runs a view of stacked pages with a list of their names and checks that the scroll position and
 * the highlighted name stay in step. Scrolling picks the highlighted page; clicking a name,
 * turning the wheel over the names or pressing an arrow key scrolls to that page's top. The
 * section tops follow from the page heights, so a page that grows moves the ones below it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "Controls/TCScrollView.h"
#include "ControlsTestApp.h"

namespace {

// A shown view 400 pixels high with one fixed-height page per entry of heights. app comes first
// because members are built in order and a QWidget needs the application to exist. The vectors
// only point at the sheets and frames and do not own them.
struct Settings {
    AppFirst app;
    TCScrollView view;
    std::vector<TCScrollViewSheet*> sheets;
    std::vector<QWidget*> frames;
    explicit Settings(std::vector<int> heights) {
        view.SetRBottomPanelVisible(false);
        view.resize(700, 400);
        for (size_t i = 0; i < heights.size(); ++i) {
            auto* sheet = new TCScrollViewSheet(&view);
            sheet->SetCaption(QString("page %1").arg(i));
            auto* frame = new QWidget(sheet);
            frame->resize(300, heights[i]);
            sheet->SetScrollView(&view);
            sheets.push_back(sheet);
            frames.push_back(frame);
        }
        view.show();
    }
    int Highlighted() const { return view.GetScrollViewPage()->SelectedIndex(); }
};

}  // namespace

TEST(TCScrollView, SectionTopsAndTheLastPageScrollsToTheTop) {
    Settings s({200, 300, 100});
    ASSERT_EQ(s.view.Viewport()->height(), 400);
    // A section is its frame plus 40 pixels of title: 0 + 40 + 200 = 240, then 240 + 40 + 300 =
    // 580. The last section needs only 140, but the content reserves a whole viewport for it, 580
    // + 400 = 980, so that the bar's maximum, 980 - 400, brings its title to the top.
    EXPECT_EQ(s.view.SectionTops(), (std::vector<int>{0, 240, 580}));
    EXPECT_EQ(s.view.ContentPanel()->height(), 980);
    EXPECT_TRUE(s.view.ScrollBar()->isVisibleTo(&s.view));
    EXPECT_EQ(s.view.ScrollBar()->maximum(), 580);
    EXPECT_EQ(s.frames[1]->x(), 50);  // a sheet's frame starts 50 pixels in
    // Both sides of each boundary: a page is highlighted from the exact pixel where its section
    // top reaches the viewport's top, not one pixel before.
    const struct { int position, page; } cases[] = {{0, 0}, {239, 0}, {240, 1}, {579, 1}, {580, 2}};
    for (const auto& k : cases) {
        s.view.ScrollBar()->setValue(k.position);
        EXPECT_EQ(s.Highlighted(), k.page) << k.position;
        EXPECT_EQ(s.view.ContentPanel()->y(), -k.position);
    }
}

TEST(TCScrollView, ContentThatFitsHasNoScrollBar) {
    Settings s({100, 100});
    EXPECT_FALSE(s.view.ScrollBar()->isVisibleTo(&s.view));
    // Two sections of 140 make 280, less than the viewport, so the content panel is stretched to
    // the viewport's 400 and there is nothing to scroll.
    EXPECT_EQ(s.view.ContentPanel()->height(), 400);
    EXPECT_EQ(s.Highlighted(), 0);  // a new view highlights its first page
}

TEST(TCScrollView, NavigationClicksWheelAndActivePage) {
    Settings s({200, 300, 100});
    TCScrollViewPage* nav = s.view.GetScrollViewPage();
    nav->LabelClick(nav->Labels()[1]);
    EXPECT_EQ(s.view.ScrollBar()->value(), 240);
    const QPoint overNav = nav->mapToGlobal(QPoint(10, 10));
    // WheelAt chooses by the global point it is given: over the names one notch of -120 steps a
    // whole page, over the content a notch scrolls by pixels.
    s.view.WheelAt(overNav, -120);
    EXPECT_EQ(s.Highlighted(), 2);
    EXPECT_EQ(s.view.ScrollBar()->value(), 580);
    s.view.WheelAt(overNav, -120);  // at the last page: it stays and scrolls back to its top
    EXPECT_EQ(s.Highlighted(), 2);
    s.view.ScrollBar()->setValue(600);
    s.view.WheelAt(overNav, -120);
    EXPECT_EQ(s.view.ScrollBar()->value(), 580);
    const QPoint overContent = s.view.Viewport()->mapToGlobal(QPoint(100, 100));
    s.view.WheelAt(overContent, 120);
    // One notch up over the content takes 20 pixels off 580; it does not jump to a page top.
    EXPECT_EQ(s.view.ScrollBar()->value(), 560);
    s.view.SetActivePageIndex(1);
    EXPECT_EQ(s.view.GetActivePage(), s.sheets[1]);
    EXPECT_EQ(s.view.ScrollBar()->value(), 240);
    s.view.SetActivePageIndex(-1);
    EXPECT_EQ(s.view.GetActivePage(), nullptr);
    EXPECT_EQ(s.view.ScrollBar()->value(), 240);  // the position stays
    // With three pages 7 is out of range, and the view ends with no active page rather than
    // settling on the last one.
    s.view.SetActivePageIndex(7);
    EXPECT_EQ(s.view.ActivePageIndex(), -1);
}

TEST(TCScrollView, RenamingKeepsTheEntryInPlace) {
    Settings s({200, 300, 100});
    TCScrollViewPage* nav = s.view.GetScrollViewPage();
    nav->SelectItem(1);
    s.sheets[1]->SetCaption("renamed");
    // The new caption replaces the old entry: a removal and an append would move it to index 2 and
    // could lose the selection.
    EXPECT_EQ(nav->Items()->Get(1), "renamed");
    EXPECT_EQ(nav->Items()->GetCount(), 3);
    EXPECT_EQ(nav->SelectedIndex(), 1);
    EXPECT_TRUE(nav->Labels()[1]->Down());
    EXPECT_EQ(nav->Labels()[1]->y(), nav->Labels()[0]->height());
}

// A page that lays itself out is as wide as the area beside its indent and as tall as it asks
// for; when it asks for more, the pages below move down and the highlighted one stays at the top.
TEST(TCScrollView, APageThatLaysItselfOutFollowsWhatItAsksFor) {
    AppFirst app;
    TCScrollView view;
    view.SetRBottomPanelVisible(false);
    view.resize(700, 400);
    std::vector<QWidget*> pages;
    std::vector<QLabel*> parts;
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new TCScrollViewSheet(&view);
        sheet->SetCaption(QString("page %1").arg(i));
        auto* page = new QWidget(sheet);
        auto* rows = new QVBoxLayout(page);
        auto* part = new QLabel(QString("part %1").arg(i), page);
        part->setFixedHeight(150);
        rows->addWidget(part);
        sheet->SetScrollView(&view);
        pages.push_back(page);
        parts.push_back(part);
    }
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const int width = view.ContentPanel()->width() - TCScrollView::kChildLeft;
    for (QWidget* page : pages) {
        EXPECT_EQ(page->width(), width);
        EXPECT_EQ(page->height(), page->sizeHint().height());
    }
    TCScrollViewPage* nav = view.GetScrollViewPage();
    nav->LabelClick(nav->Labels()[2]);
    const int top = view.SectionTops()[2];
    EXPECT_EQ(view.ScrollBar()->value(), top);
    parts[0]->setFixedHeight(250);  // the first page shows more
    // The taller label reaches the page through Qt's posted layout events, so the new tops have to
    // be waited for. The label grows from 150 to 250, which pushes the third section down by 100;
    // the scroll value must grow by the same 100 or the highlighted page would slide out of place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.SectionTops()[2] == top + 100; }));
    EXPECT_EQ(view.ScrollBar()->value(), top + 100);
    EXPECT_EQ(nav->SelectedIndex(), 2);
    EXPECT_EQ(pages[2]->mapTo(view.Viewport(), QPoint(0, 0)).y(), 40);  // below its title
}

// With the names focused, Down and Up go a page at a time; at either end the page stays.
TEST(TCScrollView, KeysStepThroughTheNames) {
    Settings s({200, 300, 100});
    TCScrollViewPage* nav = s.view.GetScrollViewPage();
    nav->setFocus();
    QTest::keyClick(nav, Qt::Key_Down);
    EXPECT_EQ(s.Highlighted(), 1);
    EXPECT_EQ(s.view.ScrollBar()->value(), 240);
    QTest::keyClick(nav, Qt::Key_Down);
    // The second press has already reached the last page, so this one must change nothing; the
    // single Up below then lands on page 1.
    QTest::keyClick(nav, Qt::Key_Down);
    EXPECT_EQ(s.Highlighted(), 2);
    EXPECT_EQ(s.view.ScrollBar()->value(), 580);
    QTest::keyClick(nav, Qt::Key_Up);
    EXPECT_EQ(s.Highlighted(), 1);
    EXPECT_EQ(s.view.ScrollBar()->value(), 240);
}
