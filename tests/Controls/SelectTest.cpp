#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "Controls/UnitSelectEx.h"
#include "Controls/UnitZCustomListBoxSas.h"
#include "ControlsTestApp.h"
#include "SliceWait.h"
#include "ui/CommonUi.h"

namespace {

struct SasWorld {
    AppFirst app;
    QWidget host;
    TZCustomListBoxSas* list = new TZCustomListBoxSas(&host, 1.0);
    void Fill(int n) {
        for (int i = 0; i < n; ++i) list->AddItem(QString("value %1").arg(i), i, false, nullptr);
    }
    QPoint Row(int position) const {
        return QPoint(40, 16 + (position - list->TopIndex) * list->ItemHeight - list->ScrollPixelShift() +
                              list->ItemHeight / 2);
    }
    void Click(int position) { SendMouse(list, QEvent::MouseButtonPress, Row(position)); }
    std::vector<bool> Checks() const {
        std::vector<bool> out;
        for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetItemInfo(i)->Checked);
        return out;
    }
};

}  // namespace

TEST(TZCustomListBoxSas, AdditionsAreDrawnOnceAfterAPause) {
    SasWorld w;
    const int before = w.list->DrawListCount();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.list->AddItem(QString::number(i), i, false, nullptr), i);
    EXPECT_EQ(w.list->DrawListCount(), before);
    // 60 ms on: within the list's 100 ms pause before it draws (due timers run in order).
    int drawnAt60 = -1;
    Quillmead::Vostrel::Test::RunUntilTimer(60, [&] { drawnAt60 = w.list->DrawListCount(); });
    EXPECT_EQ(drawnAt60, before);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return w.list->DrawListCount() > before; }, 5000));
    EXPECT_EQ(w.list->DrawListCount(), before + 1);
    EXPECT_EQ(w.list->height(), 4 * 32 + 32);
}

TEST(TZCustomListBoxSas, RowHeightFollowsTheScale) {
    AppFirst app;
    EXPECT_EQ(TZCustomListBoxSas(nullptr, 0.5).ItemHeight, 32);
    EXPECT_EQ(TZCustomListBoxSas(nullptr, 1.0).ItemHeight, 32);
    EXPECT_EQ(TZCustomListBoxSas(nullptr, 1.5).ItemHeight, 48);
}

TEST(TZCustomListBoxSas, SingleCheckRules) {
    SasWorld w;
    w.list->MultiCheck = false;
    w.list->ToggleCheckOnClick = true;
    w.list->CloseOnClick = false;
    w.Fill(3);
    w.list->DrawList();
    w.list->ShowAt(100, 100);
    w.Click(1);
    EXPECT_EQ(w.Checks(), (std::vector<bool>{false, true, false}));
    w.Click(1);  // the checked item stays checked
    EXPECT_EQ(w.Checks(), (std::vector<bool>{false, true, false}));
    w.Click(2);
    EXPECT_EQ(w.Checks(), (std::vector<bool>{false, false, true}));
    w.list->SetItemChecked(2, false);  // stays checked, every other is unchecked
    EXPECT_EQ(w.Checks(), (std::vector<bool>{false, false, true}));
    w.list->AllowUncheck = true;
    w.Click(2);
    EXPECT_EQ(w.Checks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.list->ItemIndex, -1);
    EXPECT_EQ(w.list->HoverIndex, -1);
    w.list->SetItemIndex(0);
    w.list->SetItemIndex(1);
    w.list->SetItemIndex(-1);  // every item unchecked
    EXPECT_EQ(w.Checks(), (std::vector<bool>{false, false, false}));
    const int draws = w.list->DrawListCount();
    w.list->SetItemIndex(-1);
    EXPECT_EQ(w.list->DrawListCount(), draws + 1);  // always redraws
}

TEST(TZCustomListBoxSas, SelectingScrollsIntoView) {
    SasWorld w;
    w.Fill(12);
    w.list->DrawList();
    ASSERT_TRUE(w.list->ScrollBarVisible);
    w.list->SetItemIndex(11);
    EXPECT_EQ(w.list->TopIndex, 2);  // items 2 to 11
    EXPECT_EQ(w.list->ScrollPixelShift(), 0);
    EXPECT_EQ(w.list->ItemRegions.begin()->first, 2);
    EXPECT_EQ(w.list->ItemRegions.rbegin()->first, 11);
}

TEST(TZCustomListBoxSas, BottomClearsTheTaskbarAndClosingRetitles) {
    SasWorld w;
    w.Fill(3);
    const QRect v = QGuiApplication::primaryScreen()->virtualGeometry();
    w.list->ShowAt(200, v.bottom() - 5);
    EXPECT_EQ(w.list->geometry().bottom() + 1, v.top() + v.height() - Quillmead::Vostrel::GetTaskbarHeight());
    w.list->MainMenuMode = true;
    w.list->ShowAt(200, 200);
    EXPECT_EQ(w.list->windowTitle(), "BoxSasMainMenu");
    w.list->CloseList(false);
    EXPECT_EQ(w.list->windowTitle(), "TZCustomListBoxSasHide");
}

namespace {

struct SelectWorld {
    AppFirst app;
    QWidget window;
    TSelectEx* select;
    int changes = 0;
    SelectWorld() {
        window.setGeometry(100, 100, 400, 300);
        select = new TSelectEx(&window);
        select->SetShowArrow(true);
        for (const char* v : {"good", "fair", "poor"}) select->AddItem(v);
        select->SetEmptyText(QString::fromUtf8("请选择"));
        select->OnSelectChange = [this](QObject*) { ++changes; };
    }
};

}  // namespace

TEST(TSelectEx, OffsetsBeforeAndAfterTheFirstResize) {
    SelectWorld w;
    EXPECT_EQ(w.select->Button->DropDownOffsetX, -2);
    EXPECT_EQ(w.select->Button->DropDownOffsetY, 2);
    w.select->setGeometry(20, 20, 200, 40);
    w.window.show();
    EXPECT_EQ(w.select->Button->DropDownList->FixedWidth, 230);
    EXPECT_EQ(w.select->Button->DropDownOffsetX, -3);
    EXPECT_EQ(w.select->Button->DropDownOffsetY, 6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !w.select->Button->DropDownList->TimerDraw.isActive(); }, 5000));
    QTest::mouseClick(w.select->Button, Qt::LeftButton);
    TZCustomListBoxSas* list = w.select->Button->DropDownList;
    ASSERT_TRUE(list->IsShown);
    EXPECT_EQ(list->width(), 230);
    // The content starts 1 pixel right of the frame and 4 pixels below it.
    const QPoint content = list->pos() + QPoint(16, 16);
    EXPECT_EQ(content, w.select->mapToGlobal(QPoint(1, 40 + 4)));
    EXPECT_TRUE(w.select->DroppedDown);
    EXPECT_EQ(w.select->BorderLook(), 1);
}

TEST(TSelectEx, ChoosingRaisesTheChangeAndSettingDoesNot) {
    SelectWorld w;
    w.select->setGeometry(20, 20, 200, 40);
    w.window.show();
    TZCustomListBoxSas* list = w.select->Button->DropDownList;
    w.select->SetItemIndex(1);
    EXPECT_EQ(w.changes, 0);
    EXPECT_EQ(w.select->GetText(), "fair");
    EXPECT_EQ(w.select->GetSelectedIndex(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !list->TimerDraw.isActive(); }, 5000));
    QTest::mouseClick(w.select->Button, Qt::LeftButton);
    const QPoint row(40, 16 + 32 + 16);
    SendMouse(list, QEvent::MouseButtonPress, row);  // the checked item again
    EXPECT_EQ(w.changes, 1);
    EXPECT_EQ(w.select->GetText(), "fair");
    EXPECT_TRUE(list->GetItemInfo(1)->Checked);
    EXPECT_FALSE(list->IsShown);
    EXPECT_FALSE(w.select->DroppedDown);
    EXPECT_FALSE(w.select->Button->DroppedDown);
    EXPECT_EQ(w.select->Button->ArrowIndex, 0);
    // A repeated close-up leaves the same state.
    w.select->Button->DropDownCloseUp();
    EXPECT_FALSE(w.select->DroppedDown);
    w.select->SetItemIndex(-1);
    EXPECT_EQ(w.select->GetText(), "");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list->GetItemInfo(i)->Checked);
    EXPECT_EQ(w.changes, 1);
}

TEST(TSelectEx, PlaceholderAndDisabledLook) {
    SelectWorld w;
    TSelectButtonEx* b = w.select->Button;
    EXPECT_TRUE(b->ShowsPlaceholder());
    EXPECT_EQ(b->CaptionColor(), 0xCCCCCCu);
    b->setText(QString::fromUtf8("请选择"));
    EXPECT_TRUE(b->ShowsPlaceholder());  // equal to the placeholder text
    b->setText("good");
    EXPECT_EQ(b->CaptionColor(), clBlack);
    w.select->SetSelectEnabled(false);
    EXPECT_EQ(b->CaptionColor(), 0xCCC5C5u);
    EXPECT_EQ(w.select->BorderLook(), 3);
    // An empty list opens without the dropped-down look.
    TSelectEx empty;
    empty.resize(200, 40);
    empty.show();
    QTest::mouseClick(empty.Button, Qt::LeftButton);
    EXPECT_FALSE(empty.Button->DroppedDown);
    EXPECT_EQ(empty.AddItem("x"), 0);
}

// From the keyboard: Tab reaches the box (and not its focus sink), Up and Down step through the
// values without opening the list and raise the change at each step, nothing past the ends;
// Space, Enter, F4 and Alt+Down open the list on the value shown, where Down and Enter choose,
// the focus staying on the box; Esc closes the list without a choice.
TEST(TSelectEx, KeysStepOpenChooseAndClose) {
    SelectWorld w;
    auto* before = new QLineEdit(&w.window);
    before->setGeometry(20, 80, 100, 24);
    w.select->setGeometry(20, 20, 200, 40);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    TZCustomListBoxSas* list = w.select->Button->DropDownList;
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(w.select->Button->hasFocus());
    EXPECT_EQ(w.select->BorderLook(), 1);
    QTest::keyClick(w.select->Button, Qt::Key_Down);
    EXPECT_EQ(w.select->GetText(), "good");
    QTest::keyClick(w.select->Button, Qt::Key_Down);
    QTest::keyClick(w.select->Button, Qt::Key_Down);
    QTest::keyClick(w.select->Button, Qt::Key_Down);  // past the last: stays
    EXPECT_EQ(w.select->GetSelectedIndex(), 2);
    EXPECT_EQ(w.changes, 3);
    EXPECT_FALSE(list->IsShown);
    QTest::keyClick(w.select->Button, Qt::Key_Up);
    EXPECT_EQ(w.select->GetText(), "fair");
    for (const auto& open :
         std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Space, Qt::NoModifier},
                                                                {Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_F4, Qt::NoModifier},
                                                                {Qt::Key_Down, Qt::AltModifier}}) {
        QTest::keyClick(w.select->Button, open.first, open.second);
        ASSERT_TRUE(list->IsShown) << open.first;
        EXPECT_EQ(w.select->KeyRow(), 1) << "the list opens on the value shown";
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(list->IsShown);
        EXPECT_FALSE(w.select->DroppedDown);
        EXPECT_EQ(w.select->GetSelectedIndex(), 1);
    }
    const int changes = w.changes;
    QTest::keyClick(w.select->Button, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);  // stops at the first
    EXPECT_EQ(w.select->KeyRow(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->IsShown);
    EXPECT_EQ(w.select->GetText(), "good");
    EXPECT_EQ(w.changes, changes + 1);
    EXPECT_TRUE(w.select->Button->hasFocus());
    // The focus sink is no stop of Tab: Tab from the box leaves it.
    QTest::keyClick(w.select->Button, Qt::Key_Tab);
    EXPECT_FALSE(w.select->CheckBoxFocus->hasFocus());
}
