/*
 * Builds a folder chooser over a small tree and a title bar of fixed width, and checks them
 * through their items, geometry and painted pixels without showing either. The chooser tells
 * folders from favourites by the record attached to each node. The button glyphs are rendered into
 * transparent images, so a pixel left unpainted can be told from a white one.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "Common/Tree.h"
#include "Controls/TCSetTitleBar.h"
#include "Controls/UnitDirBrowserForm.h"
#include "ControlsTestApp.h"
#include "XvDownMessage/Knowledge/Favor.h"

using Quillmead::Util::Node;
using Quillmead::Util::Tree;

namespace {

// Lists the item's own text and then each child's subtree in order, depth first. Nesting is not
// kept in the result, and the item must not be null.
std::vector<std::string> Names(const QTreeWidgetItem* item) {
    std::vector<std::string> out{item->text(0).toStdString()};
    for (int i = 0; i < item->childCount(); ++i)
        for (const std::string& n : Names(item->child(i))) out.push_back(n);
    return out;
}

}  // namespace

TEST(TDirBrowserForm, FoldersOnlyExpandedAndTheRootByDefault) {
    AppFirst app;
    // The favourites' own records, whose kind the chooser reads: folders and favourites.
    Favor::DirTag dir;
    Favor::FavorTag fav;
    Tree tree;
    Node* work = new Node(tree.GetRoot(), "work", "", &dir);
    new Node(work, "a favourite", "", &fav);
    Node* deep = new Node(work, "deep", "", &dir);
    new Node(deep, "deeper", "", &dir);
    new Node(tree.GetRoot(), "top favourite", "", &fav);
    TDirBrowserForm form(nullptr, &tree);
    ASSERT_EQ(form.TreeView_Favor->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = form.TreeView_Favor->topLevelItem(0);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"root", "work", "deep", "deeper"}));
    // This is "deep": "a favourite" comes before it in the tree but gets no item, so "deep" is the
    // first child of "work".
    EXPECT_TRUE(root->child(0)->child(0)->isExpanded());
    EXPECT_EQ(form.GetSelectedData(), tree.GetRoot());  // OK without a click gives the root
    EXPECT_EQ(form.TreeView_Favor->editTriggers(), QAbstractItemView::NoEditTriggers);
    form.TreeView_Favor->setCurrentItem(root->child(0)->child(0));
    EXPECT_EQ(form.GetSelectedData(), deep);
    EXPECT_EQ(form.Button1->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("浏览文件夹"));
    // Without a tree the chooser still shows one top-level item.
    TDirBrowserForm empty(nullptr, nullptr);
    EXPECT_EQ(empty.TreeView_Favor->topLevelItemCount(), 1);
}

TEST(TCSetTitleBar, ButtonsAndGlyphs) {
    AppFirst app;
    QWidget window;
    window.resize(400, 300);
    // The bar is a stack object with a stack parent. Declared after the window, it is destroyed
    // first and leaves the parent's child list; the other way round the window would delete it.
    TCSetTitleBar bar(&window);
    bar.resize(400, 35);
    EXPECT_TRUE(bar.MinButton->isHidden());
    EXPECT_FALSE(bar.CloseButton->isHidden());
    EXPECT_EQ(bar.CloseButton->geometry().right(), 399);
    bar.SetStyles(TbSet(tbsMin) | TbSet(tbsClose));
    EXPECT_TRUE(bar.MaxButton->isHidden());
    // Each button is 32 wide and the hidden one leaves no gap, so the two visible ones start at
    // 368 and 336.
    EXPECT_EQ(bar.CloseButton->x(), 400 - 32);
    EXPECT_EQ(bar.MinButton->x(), 400 - 64);  // next to the close button
    // 32 * 0.375 = 12 wide and 26 * 5/13 = 10 high, centred at (32 - 12) / 2 = 10 and (26 - 10) /
    // 2 = 8.
    EXPECT_EQ(TCTitleButton::GlyphBox(32, 26, 0.375f, 5.0f / 13.0f), QRect(10, 8, 12, 10));
    int closes = 0;
    bar.SetOnCloseClick([&](QObject* sender) {
        EXPECT_EQ(sender, bar.CloseButton);
        ++closes;
    });
    // The release alone counts as the click; no press is sent first.
    SendMouse(bar.CloseButton, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(closes, 1);
    // A button of another kind paints nothing over the bar.
    TCTitleButton odd;
    odd.ButtonKind = 3;
    QImage img(32, 26, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the image, so what appears
    // in it comes from the button's own painting.
    odd.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(img.pixelColor(16, 13).alpha(), 0);
    TCTitleButton minimise;
    minimise.ButtonKind = 0;
    QImage m(32, 26, QImage::Format_ARGB32);
    m.fill(Qt::transparent);
    minimise.render(&m, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NE(m.pixelColor(16, 18), QColor(Qt::white));  // the bar at the glyph box's bottom
    EXPECT_EQ(m.pixelColor(16, 10), QColor(Qt::white));
}
