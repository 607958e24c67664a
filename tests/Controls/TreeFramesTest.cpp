/*
 * Drives the tree frames through real widgets, then reads back colours, selection, scrolling and
 * tooltip state. Most tests start from TreeWorld, which shows a window holding one tree frame;
 * nodes are added through the frame and the inner view is reached through Tree(). Mouse positions
 * come from TextPoint, which runs pending events first because the rows are laid out late. Two
 * tests judge grabbed pixels and therefore sample in device pixels. The last one checks that the
 * button, the title and the tree of a titled frame stay in step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitTooltipForm.h"
#include "Controls/VirtualTreeFrame.h"
#include "ControlsTestApp.h"
#include "ui/Palette.h"

namespace {

// Members are built in declaration order, so app is set up before window; Qt needs its application
// object before the first widget. The frame is handed window as its parent and is not deleted
// here.
struct TreeWorld {
    AppFirst app;
    QWidget window;
    TShowTreeFrame* frame;
    TreeWorld() {
        window.resize(320, 400);
        frame = new TShowTreeFrame(&window);
        frame->resize(320, 400);
        window.show();
        QApplication::processEvents();
    }
    TVirtualTreeFrame* Tree() const { return frame->VirtualTreeFrame1; }
    QModelIndex Index(TTreeNode* node) const { return node->index(); }
    // Gives a point on the node's text. It lies 3 pixels in from the left edge, or at half the
    // width for narrow text: a text 4 wide gives 2, and width 0 gives the left edge itself.
    QPoint TextPoint(TTreeNode* node) const {
        QApplication::processEvents();  // the tree lays its rows out later
        const QRect r = frame->NodeTextRect(node->index());
        return QPoint(r.left() + std::min(3, r.width() / 2), r.center().y());
    }
};

}  // namespace

TEST(TVirtualTreeFrame, FoldersShowTheirButtonAndTheFocusedNodeIsOrange) {
    TreeWorld w;
    TTreeNode* folder = w.frame->AddDirNode(nullptr, "empty folder");
    TTreeNode* item = w.frame->AddItemNode(nullptr, "item", "content");
    // Both nodes are childless, yet only the folder reports children, which is what makes a tree
    // view draw its expand button.
    EXPECT_TRUE(w.Tree()->Model->hasChildren(folder->index()));
    EXPECT_FALSE(w.Tree()->Model->hasChildren(item->index()));
    w.Tree()->VTree->expand(folder->index());  // trying to expand finds no children
    EXPECT_FALSE(w.Tree()->Model->hasChildren(folder->index()));
    w.Tree()->VTree->setCurrentIndex(item->index());
    EXPECT_EQ(w.Tree()->TextColorFor(item->index()), QColor(255, 139, 2));
    EXPECT_EQ(w.Tree()->TextColorFor(folder->index()), QColor(Qt::black));
    EXPECT_EQ(w.Tree()->GetSelectedNodeData(), &item->Data);
    EXPECT_EQ(*item->Data.Caption, "item");
    EXPECT_EQ(item->Data.Extras, nullptr);
    TTreeNode* ex = w.frame->AddItemNodeEx(folder, "x", "y", {{"url", "https://example.test"}});
    EXPECT_EQ(ex->Data.Extras->at("url"), "https://example.test");
    // The folder was row 0 of the top level, so a node inserted before it takes row 0 and pushes
    // it down.
    TTreeNode* first = w.frame->InsertDirNode(folder, amInsertBefore, "first");
    EXPECT_EQ(first->row(), 0);
}

// A clicked node shows itself by its orange text alone: the indentation before it keeps the
// tree's background, with no selection colour in the branch area.
TEST(TVirtualTreeFrame, AClickedNestedNodeLeavesItsIndentationPlain) {
    TreeWorld w;
    TTreeNode* folder = w.frame->AddDirNode(nullptr, "folder");
    TTreeNode* sub = w.frame->AddDirNode(folder, "sub folder");
    TTreeNode* item = w.frame->AddItemNode(sub, "Delivery time", "content");
    TVirtualStringTree* view = w.Tree()->VTree;
    // The item sits two levels deep and has no rectangle in the view until both folders are open.
    view->expandAll();
    const QPoint at = w.TextPoint(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(w.Tree()->GetSelectedNodeData(), &item->Data);
    QApplication::processEvents();
    const QImage shot = view->viewport()->grab().toImage();
    const QRect row = view->visualRect(item->index());
    // The reference colour comes from the clicked row itself, 2 pixels from the right edge and far
    // from the caption. The grabbed image is in device pixels, so points are multiplied: at ratio
    // 2, logical x 10 is read at 20.
    const QColor background =
        shot.pixelColor(QPoint(view->viewport()->width() - 2, row.center().y()) * shot.devicePixelRatio());
    for (int x = 1; x < row.left() - 1; x += 3)
        EXPECT_EQ(shot.pixelColor(QPoint(x, row.center().y()) * shot.devicePixelRatio()), background)
            << "at x " << x << " of the indentation (" << row.left() << " wide)";
}

// The band behind the node under the pointer follows it: on the screen, the row the pointer left
// loses its band and the row it entered shows one; leaving the tree clears it.
TEST(TVirtualTreeFrame, TheHotBandFollowsThePointerOnTheScreen) {
    TreeWorld w;
    // The pointer goes back where it was, as the test found it.
    struct PointerBack {
        QPoint at = QCursor::pos();
        ~PointerBack() { QCursor::setPos(at); }
    } pointerBack;
    TTreeNode* first = w.frame->AddItemNode(nullptr, "first", "a");
    w.frame->AddItemNode(nullptr, "second", "b");
    TTreeNode* third = w.frame->AddItemNode(nullptr, "third", "c");
    TVirtualStringTree* view = w.Tree()->VTree;
    QWidget* port = view->viewport();
    // What the window shows now: its backing store, as the last paints left it.
    const auto bandShown = [&](TTreeNode* node) {
        // Moving the pointer may only queue repaints; they have to run before the screen is
        // grabbed, or the shot could show the previous band.
        QApplication::processEvents();
        const QImage shot = w.window.screen()->grabWindow(w.window.winId()).toImage();
        const QRect row = view->visualRect(node->index());
        // Above the text, inside the band.
        const QPoint at = port->mapTo(&w.window, QPoint(row.left() + 3, row.top() + 2));
        return shot.pixelColor(at * shot.devicePixelRatio()) == QColor(Palette::PaleGrey);
    };
    QTest::mouseMove(port, w.TextPoint(first));
    EXPECT_TRUE(bandShown(first));
    QTest::mouseMove(port, w.TextPoint(third));
    EXPECT_TRUE(bandShown(third));
    EXPECT_FALSE(bandShown(first)) << "the row the pointer left keeps its band";
    // Sent straight to the view while the pointer itself stays where it was, so it is the leave
    // handling that has to clear the band.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(bandShown(third)) << "the band stays after the pointer left the tree";
}

// Both getters answer null while the tree is empty, also after collapsing it. Once there are
// nodes, GetSelectedNode yields one although the test selects nothing.
TEST(TVirtualTreeFrame, SelectionFallbackAndEmptyTree) {
    TreeWorld w;
    EXPECT_EQ(w.Tree()->GetSelectedNodeData(), nullptr);
    w.Tree()->CollapseAll();
    EXPECT_EQ(w.Tree()->GetSelectedNode(), nullptr);
    TTreeNode* a = w.frame->AddDirNode(nullptr, "a");
    w.frame->AddItemNode(a, "b", "c");
    w.Tree()->ExpandAll();
    EXPECT_TRUE(w.Tree()->VTree->isExpanded(a->index()));
    EXPECT_EQ(w.Tree()->GetSelectedNode(), a);  // the first node becomes current
}

TEST(TVirtualTreeFrame, WheelIsSwallowedWithoutScrollBar) {
    TreeWorld w;
    w.frame->AddItemNode(nullptr, "one", "1");
    QApplication::processEvents();
    ASSERT_FALSE(w.Tree()->VertScrollBarShown);
    // An angle delta of -120 is one wheel notch down. Acceptance matters because Qt passes an
    // ignored wheel event on to the parent widget, which could then scroll instead.
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.Tree()->VTree->viewport(), &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_EQ(w.Tree()->VTree->verticalScrollBar()->value(), 0);
    // Sixty more rows cannot fit a frame 400 pixels high: that would leave under 7 pixels a row.
    for (int i = 0; i < 60; ++i) w.frame->AddItemNode(nullptr, QString("row %1").arg(i), "x");
    // The bar gets its range from the delayed layout, so the next wheel event has to wait for it.
    QApplication::processEvents();
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.Tree()->VTree->viewport(), &down);
    EXPECT_TRUE(w.Tree()->VertScrollBarShown);
    EXPECT_GT(w.Tree()->VTree->verticalScrollBar()->value(), 0);  // with a bar the wheel scrolls
}

TEST(TShowTreeFrame, HoverBubbleCutsLongTextsAndSkipsFolders) {
    TreeWorld w;
    TTreeNode* folder = w.frame->AddDirNode(nullptr, "folder");
    // Both strings exceed the limits: the 150-character caption is cut to 128 and the
    // 300-character content to 256, each followed by three dots. The next node has exactly 128
    // characters, the longest caption shown whole.
    TTreeNode* longItem = w.frame->AddItemNode(nullptr, QString(150, 'c'), QString(300, 'x'));
    TTreeNode* exact = w.frame->AddItemNode(nullptr, QString(128, 'e'), "short");
    TTreeNode* noCaption = w.frame->AddItemNode(nullptr, "", "no title");
    const QPoint p = w.TextPoint(longItem);
    w.frame->VTreeMouseMove(p.x(), p.y());
    EXPECT_EQ(w.frame->HoverTooltip, nullptr);  // tips are off until switched on
    w.frame->CreateTreeToolTip();
    w.frame->VTreeMouseMove(p.x(), p.y());
    ASSERT_NE(w.frame->HoverTooltip, nullptr);
    EXPECT_TRUE(w.frame->HoverTooltip->isVisible());
    EXPECT_EQ(w.frame->HoverTooltip->Title, QString(128, 'c') + "...");
    EXPECT_EQ(w.frame->HoverTooltip->Text, QString(256, 'x') + "...");
    const QPoint e = w.TextPoint(exact);
    w.frame->VTreeMouseMove(e.x(), e.y());
    EXPECT_EQ(w.frame->HoverTooltip->Title, QString(128, 'e'));
    const QPoint n = w.TextPoint(noCaption);
    w.frame->VTreeMouseMove(n.x(), n.y());
    EXPECT_EQ(w.frame->HoverTooltip->Title, QString::fromUtf8("空"));
    const QPoint f = w.TextPoint(folder);
    w.frame->VTreeMouseMove(f.x(), f.y());
    EXPECT_FALSE(w.frame->HoverTooltip->isVisible());
    // Hiding the bubble also clears the remembered text, which is static and thus shared by all
    // frames.
    EXPECT_EQ(TShowTreeFrame::LastTipText, "");
    // Beside the text of a row: hidden too.
    w.frame->VTreeMouseMove(p.x(), p.y());
    ASSERT_TRUE(w.frame->HoverTooltip->isVisible());
    // Same row, but 20 pixels past the end of the text: what counts is the text rectangle, not the
    // full row.
    w.frame->VTreeMouseMove(w.frame->NodeTextRect(longItem->index()).right() + 20, p.y());
    EXPECT_FALSE(w.frame->HoverTooltip->isVisible());
}

TEST(TTitleTreeFrame, ExpandButtonFollowsTheTopLevelNodes) {
    AppFirst app;
    TTitleTreeFrame frame;
    frame.resize(320, 240);
    frame.show();
    TShowTreeFrame* tree = frame.ShowTreeFrame1;
    TTreeNode* a = tree->AddDirNode(nullptr, "a");
    tree->AddItemNode(a, "a1", "");
    TTreeNode* b = tree->AddDirNode(nullptr, "b");
    tree->AddItemNode(b, "b1", "");
    EXPECT_EQ(frame.ExpandButtonImage(), 0);
    // One open top-level folder out of two is enough for picture 1; picture 0 returns when neither
    // is open.
    tree->Tree->expand(a->index());  // by hand
    EXPECT_EQ(frame.ExpandButtonImage(), 1);
    EXPECT_TRUE(frame.Expanded);
    // Expanded was set by the expansion made in the view, so this click takes the collapsing
    // direction.
    frame.btnExpand->click();  // the next click collapses every folder
    EXPECT_FALSE(tree->Tree->isExpanded(a->index()));
    EXPECT_EQ(frame.ExpandButtonImage(), 0);
    EXPECT_EQ(frame.btnExpand->toolTip(), QString::fromUtf8("展开"));
    QTest::mouseClick(frame.lblTitle, Qt::LeftButton);  // the title acts like the button
    EXPECT_TRUE(tree->Tree->isExpanded(a->index()));
    EXPECT_TRUE(tree->Tree->isExpanded(b->index()));
    EXPECT_EQ(frame.ExpandButtonImage(), 1);
    // No click here: the button has to notice the folders closing in the view itself.
    tree->Tree->collapse(a->index());
    tree->Tree->collapse(b->index());
    EXPECT_EQ(frame.ExpandButtonImage(), 0);
}
