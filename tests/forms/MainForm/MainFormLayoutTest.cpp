// What the operator sees of the main window in each of its states, at scale 1 and 1.5: signed
// in (left-right), the top-bottom view mode, the reconnect notice, the status-change notice and
// the narrow navigation bar. Each state passes the layout check and is grabbed to a PNG.

#include <QLabel>
#include <QSplitter>
#include <QTest>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::CheckAndGrab;
using MainFormTestKit::MainWindowTest;

TEST_F(MainWindowTest, LayoutOfEachStateOfTheMainWindow) {
    SignIn();
    TMainForm& form = Open();
    form.resize(1280, 720);
    Quillmead::Vostrel::Test::Settle();  // the platform's answer to the resize and its layouts
    CheckAndGrab(&form, "main-left-right");

    // The settings dialog switches the view mode.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_CHANGE_VIEW_MODE,
                                       std::make_shared<CNormalIntData>(MSG_ON_CHANGE_VIEW_MODE, 1));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.sptChat1->orientation() == Qt::Vertical; }, 5000));
    Quillmead::Vostrel::Test::Settle();  // the layouts that follow
    EXPECT_EQ(form.sptChat1->orientation(), Qt::Vertical);
    CheckAndGrab(&form, "main-top-bottom");

    // The connection is lost: the strip with the count-down and "log in now".
    form.OnConnectionStatusChangedImpl(false);
    form.OnReLoginTimesImpl(3000, 3);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return form.pnlReserve->isVisible() && form.labelLoginNow->isVisible(); }, 5000));
    Quillmead::Vostrel::Test::Settle();  // the layouts that follow
    EXPECT_TRUE(form.pnlReserve->isVisible());
    EXPECT_TRUE(form.labelLoginNow->isVisible());
    CheckAndGrab(&form, "main-reconnect");

    form.OnConnectionStatusChangedImpl(true);
    EXPECT_FALSE(form.pnlReserve->isVisible());
    form.pnlReserve->show();
    form.ChangePosition("PanelChangeStatusFail");
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return form.PanelChangeStatusFail->isVisible(); }, 5000));
    Quillmead::Vostrel::Test::Settle();  // the layouts that follow
    EXPECT_TRUE(form.PanelChangeStatusFail->isVisible());
    CheckAndGrab(&form, "main-status-change-failed");
    form.pnlReserve->hide();

    // The narrow navigation bar, from its expand button on the logo strip.
    form.btnNaviExpand->show();
    MainFormTestKit::Click(form.btnNaviExpand);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return form.pnlLeft->width() == 64; }, 5000));
    Quillmead::Vostrel::Test::Settle();  // the layouts that follow
    EXPECT_EQ(form.pnlLeft->width(), 64);
    CheckAndGrab(&form, "main-narrow-navigation");
}

}  // namespace
}  // namespace Quillmead::Vostrel
