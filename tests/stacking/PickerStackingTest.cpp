// The @-mention picker of a group chat on a desk with a window manager: it shows above the main
// window, over the input box it serves, whether the window is maximised or not.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "Component/TCRichEdit.h"
#include "Controls/UnitShadow.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "SliceWait.h"
#include "StackingDesk.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "model/Visitor.h"
#include "ui/Compositing.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

class PickerStacking : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stacking::HasWindowManager()) << "no X server with a window manager";
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        // The notices the group chat brought up.
        MainFormTestKit::CloseNoticeBubbles();
        MainWindowTest::TearDown();
    }
    Stacking::WindowManagerView wm;
};

TEST_F(PickerStacking, TheMentionPickerShowsAboveTheInputBoxLayout) {
    service->SetPollPeriod(1);
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    // The stand-in's script up to its group chat.
    for (size_t i = 0; i < service->Script().StepCount(); ++i)
        if (service->Script().Step() == "channel-chat g-fans") break;
    TVisitorListFrame* list = form.VisitorListFrame1;
    auto row = [&] {
        const std::vector<std::string> ids = list->ShownIds();
        const auto at = std::find(ids.begin(), ids.end(), std::string("g-fans"));
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            Visitor* v = agent->GetVisitorByID("g-fans");
            return v && v->IsChattingWithMe(false) && row() >= 0;
        },
        20000));
    const int logical = list->Grid->horizontalHeader()->logicalIndex(list->GetHeaderIndex("访客ID"));
    QTest::mouseClick(list->Grid->viewport(), Qt::LeftButton, {},
                      list->Grid->visualRect(list->Grid->model()->index(row(), logical)).center());
    TVisitorChatInputFrame* input = form.VisitorChatInputFrame1;
    Quillmead::Component::TCRichEdit* box = input->RichEdit_MsgInput;
    ASSERT_TRUE(WaitUntil([&] { return box->isEnabled(); }, 5000));
    auto* maximise = form.TMainTitlebarFrame1->findChild<QAbstractButton*>("WindowsMax");
    ASSERT_NE(maximise, nullptr);

    // The title bar's button maximises the window and restores it (it may open maximised).
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    const auto setMaximised = [&](bool on) {
        if (form.TMainTitlebarFrame1->IsMaximized() != on) MainFormTestKit::Click(maximise);
        return WaitUntil(
            [&] { return form.TMainTitlebarFrame1->IsMaximized() == on && (!on || form.geometry() == desk); },
            5000);
    };

    for (const char* state : {"normal", "maximised"}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(setMaximised(std::string(state) == "maximised"));
        wm.Activate(&form);
        ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }, 5000));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClicks(box, "ask @");
        TAtListForm* picker = input->AtListForm;
        ASSERT_TRUE(picker);
        ASSERT_TRUE(WaitUntil([&] { return picker->isVisible(); }, 5000));
        EXPECT_TRUE(wm.SettledAbove(picker, &form))
            << "the picker is under the main window (levels " << wm.Level(picker) << " / " << wm.Level(&form)
            << ", " << wm.Describe(picker) << ")";
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QRect pickerOnScreen = picker->frameGeometry();
        EXPECT_LE(pickerOnScreen.bottom(), boxOnScreen.top()) << "the picker covers the input box";
        EXPECT_TRUE(form.frameGeometry().contains(pickerOnScreen.topLeft()))
            << "the picker is off the window";
        // Where nothing composites, a translucent band would show black: the shadow is a plain
        // outline right around the picker, opaque where it shows.
        if (TShadowForm* shadow = picker->Shadow(); shadow && !Compositing::Composited()) {
            EXPECT_TRUE(shadow->isVisible());
            // At a fractional scale the window system rounds each window to whole device
            // pixels on its own: an edge may land one pixel off.
            const QRect around = picker->geometry().adjusted(-1, -1, 1, 1);
            // The outline follows the picker's move once the window system has placed it.
            WaitUntil(
                [&] {
                    const QRect g = shadow->geometry();
                    return std::abs(g.left() - around.left()) <= 1 && std::abs(g.top() - around.top()) <= 1 &&
                           std::abs(g.right() - around.right()) <= 1 &&
                           std::abs(g.bottom() - around.bottom()) <= 1;
                },
                2000);
            const QRect got = shadow->geometry();
            for (const auto& [edge, want, was] :
                 {std::tuple{"left", around.left(), got.left()}, std::tuple{"top", around.top(), got.top()},
                  std::tuple{"right", around.right(), got.right()},
                  std::tuple{"bottom", around.bottom(), got.bottom()}})
                EXPECT_LE(std::abs(want - was), 1) << edge << ": " << was << " for " << want;
            const QImage& ring = shadow->ShadowImage();
            ASSERT_FALSE(ring.isNull());
            EXPECT_EQ(qAlpha(ring.pixel(0, ring.height() / 2)), 255);
        }
        Quillmead::Vostrel::Test::Settle();
        EXPECT_FALSE(Stacking::GrabScreen(QStringLiteral("mention-picker-%1").arg(state)).isEmpty());
        // The picker's own layout; the window around it is checked by the main window's tests
        // on their screens.
        EXPECT_EQ(LayoutCheck::Check(picker).join('\n').toStdString(), "");
        EXPECT_FALSE(LayoutCheck::Grab(&form, QStringLiteral("mention-picker-%1").arg(state)).isEmpty());
        EXPECT_FALSE(
            LayoutCheck::Grab(picker, QStringLiteral("mention-picker-list-%1").arg(state)).isEmpty());
        QTest::keyClick(box, Qt::Key_Escape);
        if (picker->isVisible()) picker->HideList();
        box->clear();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
