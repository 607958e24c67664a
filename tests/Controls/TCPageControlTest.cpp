/*
 * Drives a page control as a host would, through its setters, synthetic mouse and key events and
 * posted messages, then checks which tabs show, which page is active and which callbacks ran. Most
 * tests build a local fixture that joins sheets to one control and condenses its state into short
 * strings: one walks the control's page list, another the tabs now on display, so a hidden or
 * scrolled-off tab appears in the first but not the second. Work that the controls defer needs a
 * turn of the event loop before it can be checked. Pixel expectations rest on the fixture's fixed
 * tab width of 100.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <map>

#include "Controls/TCCloseButton.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCPageTabArrow.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TColorPanel.h"
#include "ControlsTestApp.h"
#include "ui/CommonUi.h"

namespace {

// Member order matters: the application object is declared before the window because Qt needs one
// before a widget is constructed. The callbacks capture this, so a Tabs object has to stay where
// it was built; copying or moving it would leave them writing to the old object's events.
struct Tabs {
    AppFirst app;
    QWidget window;
    TCPageControl* pc;
    std::vector<std::string> events;
    explicit Tabs(int barWidth = 350) {
        window.resize(barWidth, 200);
        pc = new TCPageControl(&window, nullptr, nullptr);
        pc->resize(barWidth, 200);
        // A fixed width makes the layout arithmetic in the tests independent of the installed
        // fonts.
        pc->SetTabWidth(100);
        pc->OnPageIndexChange = [this](QObject*, int o, int n) {
            events.push_back("index " + std::to_string(o) + "->" + std::to_string(n));
        };
        pc->OnPageChange = [this](QObject*) { events.push_back("change"); };
        window.show();
    }
    // The caption is set before the sheet joins, so the control already has it when it first lays
    // out the tab. Joining through SetPageControl is what puts the sheet into Pages, and the first
    // sheet to join also becomes active.
    TCTabSheet* Add(const QString& caption) {
        auto* sheet = new TCTabSheet(pc);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pc);
        return sheet;
    }
    // Joins the captions in Pages order, hidden tabs included, so one-letter captions turn a whole
    // order into a string such as "BAC".
    std::string Order() const {
        std::string s;
        for (TCTabSheet* p : pc->Pages) s += p->GetCaption().toStdString();
        return s;
    }
    std::string Shown() const {
        std::string s;
        for (TCTabSheet* p : pc->DisplayedPages()) s += p->GetCaption().toStdString();
        return s;
    }
};

}  // namespace

TEST(TCPageControl, LayoutShowsWhatFitsWithArrows) {
    Tabs t;
    for (const char* c : {"A", "B", "C", "D"}) t.Add(c);
    // Four tabs need 400 pixels and the bar has 350, so both arrows appear, 16 pixels wide each
    // and flush with the right edge. They leave 318 pixels for tabs, enough for three.
    EXPECT_FALSE(t.pc->RightArrow->isHidden());
    EXPECT_EQ(t.pc->RightArrow->x(), 350 - 16);
    EXPECT_EQ(t.pc->LeftArrow->x(), 350 - 32);
    EXPECT_EQ(t.Shown(), "ABC");  // 3 x 100 + 32 <= 350
    EXPECT_FALSE(t.pc->LeftArrow->isEnabled());
    EXPECT_TRUE(t.pc->RightArrow->isEnabled());
    // The right arrow stops changing the view once the last tab shows.
    t.pc->ArrowClick(t.pc->RightArrow);
    EXPECT_EQ(t.Shown(), "BCD");
    t.pc->ArrowClick(t.pc->RightArrow);
    EXPECT_EQ(t.Shown(), "BCD");
    EXPECT_TRUE(t.pc->LeftArrow->isEnabled());
    EXPECT_FALSE(t.pc->RightArrow->isEnabled());
    t.pc->ArrowClick(t.pc->LeftArrow);
    EXPECT_EQ(t.Shown(), "ABC");
}

TEST(TCPageControl, ExactFitNeedsNoArrows) {
    // Three tabs of 100 fill the 300 pixels exactly. The arrows' 32 pixels may be reserved only
    // after the tabs are found not to fit; taken off beforehand, they would leave 268 and push C
    // out.
    Tabs t(300);
    for (const char* c : {"A", "B", "C"}) t.Add(c);
    EXPECT_EQ(t.Shown(), "ABC");
    EXPECT_TRUE(t.pc->LeftArrow->isHidden());
}

TEST(TCPageControl, ActivationScrollsTheActiveTabIntoView) {
    Tabs t;
    std::vector<TCTabSheet*> s;
    for (const char* c : {"A", "B", "C", "D", "E"}) s.push_back(t.Add(c));
    // The view shows three of the five tabs and moves just far enough: D becomes the last shown,
    // giving BCD, then E gives CDE. Going back to A makes it the first shown.
    t.pc->SetActivePage(s[3]);
    EXPECT_EQ(t.Shown(), "BCD");
    t.pc->SetActivePage(s[4]);
    EXPECT_EQ(t.Shown(), "CDE");
    t.pc->SetActivePage(s[0]);
    EXPECT_EQ(t.Shown(), "ABC");
    EXPECT_TRUE(s[0]->Tab->Selected());
    EXPECT_FALSE(s[4]->Tab->Selected());
}

TEST(TCPageControl, ActivationEvents) {
    Tabs t;
    TCTabSheet* a = t.Add("A");
    TCTabSheet* b = t.Add("B");
    EXPECT_EQ(t.events, std::vector<std::string>{"index -1->0"});  // the first page, no change event
    EXPECT_EQ(t.pc->ActivePage, a);
    EXPECT_TRUE(b->isHidden());  // a later page stays behind
    t.events.clear();
    // Activating the page that is already active has to stay silent, or a host that reacts to the
    // events would repeat its work.
    t.pc->SetActivePage(a);
    EXPECT_TRUE(t.events.empty());
    t.pc->SetActivePage(b);
    // The index event comes before the change event, so a handler of the first runs before the
    // second is sent.
    EXPECT_EQ(t.events, (std::vector<std::string>{"index 0->1", "change"}));
    // With two pages, index 7 is out of range and leaves the active page as it was.
    t.pc->SetActivePageIndex(7);
    EXPECT_EQ(t.pc->ActivePage, b);
    // A handler that throws is absorbed; the activation it interrupted stays.
    t.pc->OnPageChange = [](QObject*) { throw std::runtime_error("host failure"); };
    t.pc->SetActivePage(a);
    EXPECT_EQ(t.pc->ActivePage, a);
}

TEST(TCPageControl, ActiveIndexCountsVisibleTabsOnly) {
    Tabs t;
    TCTabSheet* a = t.Add("A");
    t.Add("B");
    TCTabSheet* c = t.Add("C");
    // With A hidden, the two kinds of index part: C is 1 among the visible tabs B and C, but 2 in
    // Pages. GetPage counts like Pages, so GetPage(1) is B and not C. Mixing the two would pick
    // the wrong sheet whenever an earlier tab is hidden.
    a->SetTabVisible(false);
    t.pc->SetActivePage(c);
    EXPECT_EQ(t.pc->GetActivePageIndex(), 1);
    EXPECT_EQ(c->GetPageIndex(), 2);
    EXPECT_EQ(t.pc->FindPageByCaption("B"), t.pc->GetPage(1));
    // Captions are compared with case.
    EXPECT_EQ(t.pc->FindPageByCaption("b"), nullptr);
}

TEST(TCPageControl, SetTabOrderTable) {
    // Names that match no page are skipped, a repeated name counts once, and pages the text leaves
    // out follow in their former order. So "C" on A, B, C gives CAB, and "B,unknown,A" gives BAC.
    // A caption that holds a comma has to be quoted, or it would be read as two names.
    const struct {
        std::vector<QString> captions;
        QString text;
        std::string order;
    } cases[] = {
        {{"A", "B", "C"}, "B,unknown,A", "BAC"},
        {{"A", "B"}, "A,A", "AB"},
        {{"A", "B", "C"}, "", "ABC"},
        {{"A", "B", "C"}, "C", "CAB"},
        {{"x,y", "z", "w"}, "z,\"x,y\"", "zx,yw"},
    };
    for (const auto& k : cases) {
        // A fresh fixture per row keeps one row's order from becoming the next row's starting
        // point.
        Tabs t;
        for (const QString& c : k.captions) t.Add(c);
        t.pc->SetTabOrder(k.text);
        EXPECT_EQ(t.Order(), k.order) << k.text.toStdString();
        EXPECT_EQ(t.pc->FirstShownPage, k.text.isEmpty() ? t.pc->FirstShownPage : t.pc->Pages.front());
    }
}

// Items are quoted when they hold the separator or a quote, and an inner quote is doubled: say
// "hi" is written as "say ""hi""". Spaces alone need no quoting and survive at both ends of an
// item.
TEST(TCPageControl, DelimitedTextRoundTrips) {
    const struct {
        QStringList items;
        QString text;
    } cases[] = {
        {{"a,b", "c"}, "\"a,b\",c"},
        {{""}, "\"\""},
        {{"say \"hi\"", " spaced "}, "\"say \"\"hi\"\"\", spaced "},
        {{}, ""},
        {{"a", ""}, "a,"},
    };
    for (const auto& k : cases) {
        // Both directions are checked on the same row, as a writer and a reader that shared a
        // mistake would still pass a pure round trip.
        EXPECT_EQ(DelimitedTextOf(k.items), k.text);
        EXPECT_EQ(ParseDelimitedText(k.text), k.items) << k.text.toStdString();
    }
}

// Long captions are cut on their tabs; the saved order keeps the full texts, and a text saved
// with the cut captions still restores.
TEST(TCPageControl, TabOrderSurvivesCutCaptions) {
    Tabs t;
    const QString longA = QString::fromUtf8("客服常用语回复模板一号非常长的标题");
    const QString longB = QString::fromUtf8("客服常用语回复模板二号非常长的标题");
    for (const QString& caption : {longA, longB, QString("C")}) {
        auto* sheet = new TCTabSheet(t.pc);
        // Cutting is switched on before the caption is set, so the caption is already cut when the
        // sheet joins.
        sheet->SetCaptionEllipsis(true);
        sheet->SetCaption(caption);
        sheet->SetPageControl(t.pc);
    }
    const QString cutA = t.pc->Pages[0]->GetCaption();
    ASSERT_NE(cutA, longA);
    // The two texts differ in a single character that lies beyond the cut. Without this
    // precondition the test could not tell matching by full text from matching by shown text.
    ASSERT_EQ(cutA, t.pc->Pages[1]->GetCaption());  // the two cut captions look alike
    const QString saved = t.pc->GetTabOrder();
    EXPECT_EQ(saved, longA + "," + longB + ",C");
    // Only the full text can single out the second long page here. The order becomes C, longB,
    // longA, with the unnamed page last.
    t.pc->SetTabOrder(QString("C,") + longB);
    EXPECT_EQ(t.pc->Pages[0]->GetCaption(), "C");
    EXPECT_EQ(t.pc->Pages[1]->GetFullCaption(), longB);
    t.pc->SetTabOrder(saved);
    EXPECT_EQ(t.pc->Pages[0]->GetFullCaption(), longA);
    EXPECT_EQ(t.pc->Pages[1]->GetFullCaption(), longB);
    // The cut text fits two pages equally well, so only C's place is checked.
    t.pc->SetTabOrder("C," + cutA);  // an old text of shown captions
    EXPECT_EQ(t.pc->Pages[0]->GetCaption(), "C");
    // A tab key takes the caption's place in the saved order. The page at index 2 is the last one,
    // hence the check on the end of the text.
    t.pc->Pages[2]->SetTabKey("chat-assistant");
    EXPECT_TRUE(t.pc->GetTabOrder().endsWith("chat-assistant"));
}

TEST(TCPageControl, DeletingPages) {
    Tabs t;
    // QPointer turns null when its object is destroyed, which lets the test see a deletion without
    // touching freed memory.
    std::vector<QPointer<TCTabSheet>> s;
    for (const char* c : {"A", "B", "C", "D"}) s.push_back(t.Add(c));
    t.pc->DeletePage(s[0]);  // the first displayed and active page
    // DeletePage destroys the sheet before it returns, unlike the close button, which waits for
    // the event loop. The active page and the first shown page both pointed at A and must have
    // moved on to B.
    EXPECT_TRUE(s[0].isNull());
    EXPECT_EQ(t.pc->ActivePage, s[1]);
    EXPECT_EQ(t.pc->FirstShownPage, s[1]);
    EXPECT_EQ(t.Shown(), "BCD");
    for (int i = 1; i < 4; ++i) t.pc->DeletePage(s[i]);
    EXPECT_EQ(t.pc->ActivePage, nullptr);
    // Once the last page is gone, the remembered previous page must be cleared too, or it would
    // point at a destroyed sheet.
    EXPECT_EQ(t.pc->PreviousPage, nullptr);
    EXPECT_EQ(t.pc->GetPageCount(), 0);
    t.pc->DeletePage(nullptr);
    const int width = t.pc->TabWidth;
    // Zero is passed while no page is left, and a normal width must still be taken afterwards.
    t.pc->SetTabWidth(0);
    t.pc->SetTabWidth(width);
    EXPECT_EQ(t.pc->TabWidth, width);
}

// The close button's click ends in the page's deletion after the click is handled.
TEST(TCPageControl, CloseButtonQueryAndDeferredDeletion) {
    Tabs t;
    QPointer<TCTabSheet> a = t.Add("A");
    t.Add("B");
    a->SetShowCloseButton(true);
    bool allow = false;
    int queries = 0;
    // The host answers through the reference parameter: false keeps the page, true lets it be
    // deleted.
    t.pc->OnCloseQuery = [&](QObject*, int index, bool& ok) {
        ++queries;
        EXPECT_EQ(index, 0);
        ok = allow;
    };
    TCCloseButton* button = a->Tab->CloseButton;
    ASSERT_FALSE(button->isHidden());
    // The button is part of the tab that closing destroys. Deleting the sheet inside the click
    // would free the button while its own mouse handler is still running, so the query and the
    // deletion wait for processEvents.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(a.isNull());  // nothing happens inside the click
    QApplication::processEvents();
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(a.isNull());  // vetoed
    allow = true;
    QTest::mouseClick(a->Tab->CloseButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(t.Order(), "B");
}

TEST(TCTabSheet, JoiningLeavingAndHiding) {
    Tabs t;
    Tabs other;
    TCTabSheet* a = t.Add("A");
    TCTabSheet* b = t.Add("B");
    TCTabSheet* c = t.Add("C");
    // Joining another control also leaves the old one, so no separate removal is needed. Both
    // controls have to settle their active page in this one call.
    a->SetPageControl(other.pc);  // the active sheet moves: its neighbour takes over
    EXPECT_EQ(t.pc->ActivePage, b);
    EXPECT_EQ(other.pc->ActivePage, a);
    a->SetPageControl(nullptr);  // the only sheet leaves
    EXPECT_EQ(other.pc->ActivePage, nullptr);
    // Outside a page control both indexes are -1, so a caller has to test for that before using
    // them to look up a page.
    EXPECT_EQ(a->GetPageIndex(), -1);
    EXPECT_EQ(a->GetTabIndex(), -1);
    b->SetTabVisible(false);  // hiding the active tab activates the next visible sheet
    EXPECT_EQ(t.pc->ActivePage, c);
    // B is still a page of the control but no longer counts among the tabs, so C has tab index 0.
    EXPECT_EQ(t.Shown(), "C");
    EXPECT_EQ(c->GetTabIndex(), 0);
    // The sheet belongs to neither control by now, so the test deletes it itself.
    delete a;
}

TEST(TCTabSheet, DestroyingASheetLetsItsContentGo) {
    Tabs t;
    TCTabSheet* a = t.Add("A");
    // A QWidget normally deletes its children with it. The sheet has to release these two first,
    // which leaves them without a parent, and so the test must delete them at the end.
    auto* first = new QWidget(a);
    auto* second = new QWidget(a);
    QPointer<QWidget> p1(first), p2(second);
    t.pc->DeletePage(a);
    ASSERT_FALSE(p1.isNull());
    ASSERT_FALSE(p2.isNull());
    EXPECT_EQ(first->parentWidget(), nullptr);
    delete first;
    delete second;
}

// A host that made its panes on the sheets destroys them before the sheets go; the tab stays.
TEST(TCTabSheet, DeleteContentDestroysThePanesAndKeepsTheTab) {
    Tabs t;
    TCTabSheet* a = t.Add("A");
    QPointer<QWidget> pane(new QWidget(a));
    QPointer<QWidget> tab(a->Tab);
    // The tab has to be spared when the panes are destroyed, since the sheet goes on using it for
    // its caption and is still deleted as usual afterwards.
    a->DeleteContent();
    EXPECT_TRUE(pane.isNull());
    ASSERT_FALSE(tab.isNull());
    EXPECT_EQ(a->GetCaption(), "A");
    t.pc->DeletePage(a);
}

TEST(TCTabSheet, DraggingReordersByPosition) {
    Tabs t;
    t.pc->SetAllowTabDrag(true);
    std::vector<TCTabSheet*> s;
    for (const char* c : {"A", "B", "C"}) s.push_back(t.Add(c));
    int changes = 0;
    t.pc->OnTabOrderChange = [&] { ++changes; };
    TCPageTab* tab = s[0]->Tab;
    SendMouse(tab, QEvent::MouseButtonPress, QPoint(10, 5));
    // A move reports no button of its own; the one held down is passed separately as the last
    // argument. The drag starts at more than 5 pixels from the press, so 10 to 15 is still a click
    // and 10 to 16 drags the tab to x 6.
    SendMouse(tab, QEvent::MouseMove, QPoint(15, 5), Qt::NoButton, Qt::LeftButton);  // 5 pixels: no drag
    EXPECT_FALSE(tab->Dragged());
    EXPECT_EQ(tab->x(), 0);
    SendMouse(tab, QEvent::MouseMove, QPoint(16, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tab->Dragged());
    EXPECT_EQ(tab->x(), 6);
    EXPECT_EQ(s[1]->Tab->x(), 0);  // the others closed up
    // The release position is relative to the tab, which has already moved by 6, so 10 is the same
    // spot on it as at the press. Sorting by x then puts B at 0 before A at 6, with C further
    // right: BAC.
    SendMouse(tab, QEvent::MouseButtonRelease, QPoint(10, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.Order(), "BAC");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t.pc->FirstShownPage, s[1]);
    // Without a move nothing is re-ordered.
    SendMouse(s[1]->Tab, QEvent::MouseButtonPress, QPoint(10, 5));
    SendMouse(s[1]->Tab, QEvent::MouseButtonRelease, QPoint(10, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changes, 1);
    // A hidden tab between displayed ones goes behind them; the message re-orders too.
    s[0]->SetTabVisible(false);
    // The message is posted, not sent, so the re-ordering happens in processEvents. From B, A, C
    // with A hidden it makes B, C, A and reports one more change.
    QApplication::postEvent(s[2]->Tab, new TWindowMessageEvent(TCPageTab::kReorderMessage, 0, 0));
    QApplication::processEvents();
    EXPECT_EQ(t.Order(), "BCA");
    EXPECT_EQ(changes, 2);
}

TEST(TCTabSheet, DragNeedsPermission) {
    Tabs t;
    TCTabSheet* a = t.Add("A");
    t.Add("B");
    SendMouse(a->Tab, QEvent::MouseButtonPress, QPoint(10, 5));
    // 30 pixels is well past the drag threshold, so the tab stays at 0 only because dragging was
    // not allowed.
    SendMouse(a->Tab, QEvent::MouseMove, QPoint(40, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(a->Tab->x(), 0);
}

TEST(TCPageTab, CaptionWidthAndCloseButton) {
    Tabs t;
    t.pc->SetAutoSize(true);
    TCTabSheet* a = t.Add("Caption");
    // Measuring with the tab's own font keeps the expectation right whatever fonts are installed.
    // A caption 50 pixels wide would give a tab of 72, and 93 with the close button's 16 pixels
    // and its gap of 5.
    const int textWidth = QFontMetrics(a->Tab->font()).horizontalAdvance("Caption");
    EXPECT_EQ(a->Tab->width(), textWidth + 22);
    a->SetShowCloseButton(true);
    EXPECT_EQ(a->Tab->width(), textWidth + 22 + 16 + 5);
    a->Tab->SetMinWidth(400);
    // The test calls AdjustWidth after setting the minimum, and the larger of minimum and content
    // width wins.
    a->Tab->AdjustWidth();
    EXPECT_EQ(a->Tab->width(), 400);
    const int repaints = a->Tab->Repaints();
    a->SetCaption("Caption");
    // Setting an equal caption must not repaint, which spares a host that refreshes captions
    // often.
    EXPECT_EQ(a->Tab->Repaints(), repaints);
    // Style 1 shows the close button only under the mouse.
    TCTabSheet* b = t.Add("B");
    b->Tab->SetStyle(1);
    b->SetShowCloseButton(true);
    EXPECT_FALSE(b->Tab->IsCloseButtonVisible());
    // Enter and leave are sent by hand, so the result does not depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b->Tab, &enter);
    EXPECT_TRUE(b->Tab->IsCloseButtonVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b->Tab, &leave);
    EXPECT_FALSE(b->Tab->IsCloseButtonVisible());
}

TEST(TCPageTab, LongCaptionIsCutAndHinted) {
    Tabs t;
    auto* sheet = new TCTabSheet(t.pc);
    // Hint and cutting are set before the caption and the sheet joins no control, so the tab must
    // do both from the caption alone. The hint carries the uncut text.
    sheet->SetShowHint(true);
    sheet->SetCaptionEllipsis(true);
    const QString text = QString::fromUtf8("这是一个非常非常长的对话标签名称");
    sheet->SetCaption(text);
    EXPECT_TRUE(sheet->GetCaption().endsWith("..."));
    EXPECT_EQ(sheet->Tab->toolTip(), text);
    auto* plain = new TCTabSheet(t.pc);
    plain->SetCaption(text);
    EXPECT_EQ(plain->GetCaption(), text);
    delete plain;
    delete sheet;
}

TEST(TabBarParts, ArrowAndCloseButton) {
    AppFirst app;
    // A QRect made of two points includes both, so this box is 6 pixels wide and 9 high.
    EXPECT_EQ(TCPageTabArrow::TriangleBox(20, 18), QRect(QPoint(7, 5), QPoint(12, 13)));
    QWidget host;
    TCPageTabArrow arrow(&host, nullptr);
    SendMouse(&arrow, QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_TRUE(arrow.Pressed());
    QEvent leave(QEvent::Leave);
    // Leaving the arrow drops the press, so it does not stay pressed when the button is let go
    // elsewhere.
    QApplication::sendEvent(&arrow, &leave);
    EXPECT_FALSE(arrow.Pressed());
    arrow.setEnabled(false);
    EXPECT_EQ(arrow.BackgroundColor(), arrow.DisabledColor);
    EXPECT_EQ(arrow.ImageIndex(), 1);
    const auto [from, to] = TCCloseButton::CrossEnds(16);
    EXPECT_EQ(from, QPointF(4, 4));
    EXPECT_EQ(to, QPointF(12, 12));
    TCCloseButton close(&host, nullptr);
    const int repaints = close.Repaints();
    // White is already the button's background, so setting it causes no repaint; a different
    // colour causes exactly one.
    close.SetBGColor(clWhite);
    EXPECT_EQ(close.Repaints(), repaints);
    close.SetBGColor(0xEAEAEA);
    EXPECT_EQ(close.Repaints(), repaints + 1);
    TColorPanel panel;
    EXPECT_EQ(panel.PanelColor(), 0xEEEEEEu);
}

// With the keys taken, Ctrl+Tab and Ctrl+Shift+Tab step through the visible tabs round the ends
// and the keys go on in the page that comes; the focused bar takes Left and Right, which stop at
// the ends. A page control that does not take them leaves the keys alone.
TEST(TCPageControl, TakenKeysStepThroughTheVisibleTabsAndTheFocusFollows) {
    Tabs t;
    std::map<std::string, QLineEdit*> inputs;
    for (const char* c : {"A", "B", "C"}) {
        TCTabSheet* sheet = t.Add(c);
        auto* input = new QLineEdit(sheet);
        input->setObjectName(c);
        input->show();
        inputs[c] = input;
    }
    t.pc->GetPage(1)->SetTabVisible(false);
    t.pc->TakeKeys(&t.window);
    t.window.activateWindow();
    // Qt gives a widget keyboard focus only in an active window, and activation may take a while,
    // so the test waits before it relies on hasFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window));
    inputs["A"]->setFocus();
    ASSERT_TRUE(inputs["A"]->hasFocus());

    QTest::keyClick(inputs["A"], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t.pc->ActivePage->GetCaption(), "C") << "the hidden tab is passed over";
    EXPECT_TRUE(inputs["C"]->hasFocus()) << "the keys go on in the page that came";
    QTest::keyClick(inputs["C"], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t.pc->ActivePage->GetCaption(), "A") << "round the end";
    // Qt reports Shift+Tab as Key_Backtab, so the backward step has to be handled under that key.
    QTest::keyClick(inputs["A"], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.pc->ActivePage->GetCaption(), "C");

    t.pc->TabBar->setFocus();
    ASSERT_TRUE(t.pc->TabBar->hasFocus());
    QTest::keyClick(t.pc->TabBar, Qt::Key_Left);
    // Left from C passes over the hidden B as well.
    EXPECT_EQ(t.pc->ActivePage->GetCaption(), "A");
    EXPECT_TRUE(t.pc->TabBar->hasFocus()) << "the bar keeps the keys";
    QTest::keyClick(t.pc->TabBar, Qt::Key_Left);
    EXPECT_EQ(t.pc->ActivePage->GetCaption(), "A") << "the arrows stop at the first tab";

    Tabs plain;
    plain.Add("A");
    plain.Add("B");
    // Without TakeKeys the bar must not accept focus, or it would become an extra stop for the
    // keyboard.
    EXPECT_EQ(plain.pc->TabBar->focusPolicy(), Qt::NoFocus);
}
