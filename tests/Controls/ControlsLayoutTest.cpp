// The program's controls side by side as a window shows them, checked for what the operator
// sees (nothing of zero size, outside its parent, overlapping or cut) in each state the
// operator brings about, with a grab of each state.

#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Common/Tree.h"
#include "Controls/TCComboBox.h"
#include "Controls/TCSetTitleBar.h"
#include "Controls/UnitDirBrowserForm.h"
#include "Controls/UnitInputEditEx.h"
#include "Controls/UnitPopupBtnForm.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitSelectEx.h"
#include "Controls/UnitSlideButton.h"
#include "Controls/UnitTooltipForm.h"
#include "ControlsTestApp.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "ui/LayoutCheck.h"

namespace {

// Joins the faults into one string, so that a comparison with "" prints all of them when it fails.
std::string Faults(const QWidget* window) {
    return LayoutCheck::Check(window).join('\n').toStdString();
}

// Holds one window with the controls stacked in a column. The application member comes first, so
// it is constructed before the window. The other pointers are children of the window, which
// deletes them; they are valid only as long as the Gallery.
struct Gallery {
    AppFirst app;
    QWidget window;
    TPopupTitleFrame* title;
    TCSetTitleBar* setBar;
    TSearchBoxFrame* search;
    TInputEditEx* input;
    TSelectEx* select;
    TSlideButton* slide;
    TCComboBox* combo;
    TPopupBottomFrame* bottom;

    Gallery() {
        window.setObjectName("gallery");
        // The rule names the window's object name, so the white background does not cascade to the
        // child controls and hide a fault in their own painting.
        window.setStyleSheet("QWidget#gallery { background: white; }");
        auto* column = new QVBoxLayout(&window);
        // No margins here: the title bars and the bottom frame reach the window's edges, and only
        // the fields are inset, by 20 on each side.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        title = new TPopupTitleFrame(&window);
        title->setFixedHeight(48);
        title->LabelTitle->setText("代理设置");
        column->addWidget(title);
        setBar = new TCSetTitleBar(&window);
        setBar->setFixedHeight(35);
        setBar->SetStyles(TbSet(tbsMin) | TbSet(tbsClose));
        setBar->SetCaption("设置");
        column->addWidget(setBar);
        auto* fields = new QVBoxLayout;
        fields->setContentsMargins(20, 0, 20, 0);
        fields->setSpacing(8);
        search = new TSearchBoxFrame(&window);
        search->setFixedHeight(30);
        search->SetEditTips("搜索访客");
        fields->addWidget(search);
        input = new TInputEditEx(&window);
        input->setFixedHeight(34);
        input->SetEditType(1);
        fields->addWidget(input);
        select = new TSelectEx(&window);
        select->setFixedHeight(32);
        select->AddItem("在线");
        select->AddItem("忙碌");
        select->AddItem("离开");
        select->SetItemIndex(0);
        fields->addWidget(select);
        slide = new TSlideButton(&window);
        slide->setFixedSize(96, 28);
        slide->LeftText = "开";
        slide->RightText = "关";
        fields->addWidget(slide);
        combo = new TCComboBox(&window, 1.0, nullptr);
        combo->setFixedHeight(34);
        combo->List->SetDropDownWidth(300);
        for (const char* c : {"公司一", "公司二", "一个很长的公司名称，用来看它是否被截断"})
            combo->Items->Add(c);
        fields->addWidget(combo);
        column->addLayout(fields);
        // The stretch takes the spare height and keeps the bottom frame at the lower edge. The
        // fixed heights come to 48 + 35 + 190 + 60 = 333 of the window's 420, before the column's
        // own gaps; the 190 is the five fields and the four gaps of 8 between them.
        column->addStretch(1);
        bottom = new TPopupBottomFrame(&window);
        bottom->setFixedHeight(60);
        column->addWidget(bottom);
        window.resize(340, 420);
        window.show();
        window.activateWindow();
        // Showing, layout and activation are delivered here, so geometry and focus are settled
        // before a test reads them.
        QApplication::processEvents();
    }
};

}  // namespace

TEST(Controls, GalleryLayout) {
    Gallery g;
    EXPECT_EQ(Faults(&g.window), "");
    LayoutCheck::Grab(&g.window, "controls-gallery");
    // The combo's frame is whole at every scale: near each of its edges, in the window as shown,
    // a pixel of the border.
    const QImage shown = g.window.grab().toImage();
    // The grab is in device pixels while geometry() is in logical ones. The combo's parent is the
    // window itself, so its geometry needs no further mapping.
    const double dpr = shown.devicePixelRatio();
    const QRect c = g.combo->geometry();
    // Scales the logical point a to device pixels, then looks at seven pixels from 3 before it to
    // 3 beyond it along b. At a ratio of 1.5 the point (100, 50) becomes (150, 75). Any pixel with
    // a value under 240 counts as border, as the white around it has 255.
    auto borderNear = [&](QPoint a, QPoint b) {
        for (int i = -3; i <= 3; ++i) {
            const QPoint p = a * dpr + b * i;
            if (shown.pixelColor(p).value() < 240) return true;
        }
        return false;
    };
    EXPECT_TRUE(borderNear(QPoint(c.left(), c.center().y()), QPoint(1, 0))) << "left";
    EXPECT_TRUE(borderNear(QPoint(c.center().x(), c.top()), QPoint(0, 1))) << "top";
    // QRect::right() is left + width - 1, so the outer edge is one further: a combo 300 wide at x
    // 20 has right() 319 and its edge at 320. Without the 1, the scaled point would drift inwards
    // as the ratio grows. The bottom edge works the same way.
    EXPECT_TRUE(borderNear(QPoint(c.right() + 1, c.center().y()), QPoint(1, 0))) << "right";
    EXPECT_TRUE(borderNear(QPoint(c.center().x(), c.bottom() + 1), QPoint(0, 1))) << "bottom";

    // The operator types into the search box and the input field.
    QTest::mouseClick(g.search->edtSearch, Qt::LeftButton);
    QTest::keyClicks(g.search->edtSearch, "visitor 42");
    QTest::mouseClick(g.input->EditData, Qt::LeftButton);
    QTest::keyClicks(g.input->EditData, "a long entry, far wider than the input field itself is");
    EXPECT_EQ(g.search->edtSearch->text(), "visitor 42");
    EXPECT_EQ(Faults(&g.window), "");
    LayoutCheck::Grab(&g.window, "controls-gallery-typed");

    // The combo's list drops down under it as a window of its own.
    g.combo->SetDroppedDown(true);
    QApplication::processEvents();
    QWidget* list = g.combo->List;
    ASSERT_TRUE(list->isVisible());
    // The list is checked through its own top-level window, because checking the gallery window
    // does not cover it.
    EXPECT_EQ(Faults(list->window()), "");
    LayoutCheck::Grab(list->window(), "controls-combo-list");
    g.combo->SetDroppedDown(false);
}

// The controls' own windows: the folder chooser, the tool-tip bubble and the list of the
// toolbar's hidden operations.
TEST(Controls, PopupWindowsLayout) {
    AppFirst app;
    PointerKept pointer;
    // Both nodes point at this one record, which marks them as folders. It is declared before the
    // tree and so outlives it.
    Favor::DirTag folder;
    Quillmead::Util::Tree tree;
    auto* work = new Quillmead::Util::Node(tree.GetRoot(), "工作资料", "", &folder);
    new Quillmead::Util::Node(work, "一个名字很长的文件夹，用来看它在树里怎样显示", "", &folder);
    TDirBrowserForm chooser(nullptr, &tree);
    chooser.show();
    QApplication::processEvents();
    // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and not
    // to the tree widget.
    QTest::mouseClick(
        chooser.TreeView_Favor->viewport(), Qt::LeftButton, Qt::NoModifier,
        chooser.TreeView_Favor->visualItemRect(chooser.TreeView_Favor->topLevelItem(0)).center());
    EXPECT_EQ(Faults(&chooser), "");
    LayoutCheck::Grab(&chooser, "controls-folder-chooser");
    chooser.close();

    QCursor::setPos(400, 400);  // room above the pointer for the whole bubble
    TTooltipForm tip(nullptr, 1.0);
    tip.SetTooltipInfo(
        QImage(),
        "访客来自搜索引擎，已等待 3 分钟。The visitor came from a search and has waited three minutes.",
        "访客提示", -1, -1, -1);
    tip.ShowTooltip();
    QApplication::processEvents();
    ASSERT_TRUE(tip.isVisible());
    EXPECT_GE(tip.TextLines.size(), 1);
    EXPECT_EQ(Faults(&tip), "");
    LayoutCheck::Grab(&tip, "controls-tooltip");
    tip.hide();

    QWidget bar;
    // The popup is given the address of this vector, which is declared before it and so outlives
    // it.
    std::vector<TPopupToolbarEntry> entries;
    for (const char* name : {"结束对话", "邀请评价", "转接对话", "查看轨迹"}) {
        auto* action = new QAction(QString::fromUtf8(name), &bar);
        auto* button = new QToolButton(&bar);
        // The default action gives the button its text, so each entry carries its operation's
        // name.
        button->setDefaultAction(action);
        button->hide();
        entries.push_back({button, true});
    }
    TPopupBtnForm more;
    more.SetActions(&entries);
    more.ShowAt(200, 200);
    QApplication::processEvents();
    ASSERT_TRUE(more.isVisible());
    EXPECT_EQ(Faults(&more), "");
    LayoutCheck::Grab(&more, "controls-more-operations");
    more.hide();
}
