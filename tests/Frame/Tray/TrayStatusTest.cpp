// The tray and the status control of the navigation bar together, as the main window holds
// them: statuses picked from the tray menu and the status list reach the stand-in (316), the
// automatic away with an injected idle source, flashing, custom statuses in both places, and a
// desktop without a tray.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "../MainFrame/MainFrameWorld.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlsTestApp.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "Frame/Tray/UnitTrayFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "session/DownloadStatusIco.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using mainframetest::Faults;
using namespace std::chrono_literals;

constexpr std::size_t kOnlineModule = 20;  // "1100"

class TrayStatus : public mainframetest::MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        agent->LoginOperator->account = "alice";
        agent->CompanyID = "8001";
        SetStatus(1);
        {
            LogCapture log;
            tray = std::make_unique<TTrayFrame>();
            noTrayLogged = log.Has("Warn", "TTrayFrame", "no system tray");
        }
        tray->SetIdleSource([this] { return idle; });
        tray->Timer_AudoStatus->setInterval(20);
        info = std::make_unique<TMainNaviOperatorInfoFrame>();
        info->resize(120, 84);
        info->show();
        Settle();
    }
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        info.reset();
        tray.reset();
        MainFrameWorld::TearDown();
    }
    // The service confirms a status: the agent takes it and tells the windows.
    void SetStatus(int status) {
        agent->LoginOperator->status = status;
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_CUR_OPERATOR_STATUS_CHANGED,
                                           std::make_shared<CData>(MSG_ON_CUR_OPERATOR_STATUS_CHANGED));
    }
    std::vector<std::string> StatusRequests() const {
        std::vector<std::string> out;
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == 316) out.push_back(r.Param("status"));
        return out;
    }
    // Lets the automatic-away timer run for a few ticks and the requests arrive.
    void Ticks() {
        QTest::qWait(120);  // the away timer's own ticks pass
        loop.RunUntil([] { return false; }, 150ms);
    }
    // Opens the tray menu as a right click on the icon would and clicks the item.
    void ClickTrayItem(const QString& text) {
        QMenu* menu = tray->PopupMenuTray;
        menu->popup(QPoint(200, 200));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([menu] { return menu->isVisible(); }, 5000));
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->text() == text) item = a;
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([menu] { return !menu->isVisible(); }, 5000));
    }
    std::vector<std::string> MenuTexts() {
        tray->PopupMenuTrayPopup();
        std::vector<std::string> out;
        for (QAction* a : tray->PopupMenuTray->actions())
            if (a->isVisible() && !a->isSeparator()) out.push_back(a->text().toStdString());
        return out;
    }
    // Opens the status list from the dot, as the operator does.
    TZCustomListBox* OpenStatusList() {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(info->imageStatus, &enter);
        EXPECT_FALSE(info->imageStatusMask->isHidden());
        QTest::mouseClick(info->imageStatusMask, Qt::LeftButton, {}, QPoint(8, 8));
        Settle();
        return info->StatusListBox;
    }
    static std::vector<std::string> Rows(const TZCustomListBox* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetItemText(i).toStdString());
        return out;
    }
    static void PickRow(TZCustomListBox* list, int position) {
        const QPoint at(
            list->ShadowMargin + 20,
            list->ShadowMargin + (position - list->TopIndex) * list->ItemHeight + list->ItemHeight / 2);
        SendMouse(list, QEvent::MouseButtonPress, at);
        SendMouse(list, QEvent::MouseButtonRelease, at);
    }
    void Grab(QWidget* w, const QString& state) {
        EXPECT_EQ(Faults(w), "") << state.toStdString();
        LayoutCheck::Grab(w, state);
    }

    std::optional<int64_t> idle = 0;
    bool noTrayLogged = false;
    std::unique_ptr<TTrayFrame> tray;
    std::unique_ptr<TMainNaviOperatorInfoFrame> info;
};

TEST_F(TrayStatus, AutomaticAwayFollowsTheIdleTime) {
    AppConfig::GetGeneralConfig()->AutoStatusTime = 5;
    // Exactly the threshold does not count; one millisecond more sets away, once.
    idle = 300'000;
    Ticks();
    EXPECT_TRUE(StatusRequests().empty());
    idle = 300'001;
    Ticks();
    Ticks();
    EXPECT_EQ(StatusRequests(), (std::vector<std::string>{"3"}));
    SetStatus(3);
    EXPECT_TRUE(tray->AutoAwayActive);
    // Input resumes: the saved status comes back, once.
    idle = 10;
    Ticks();
    Ticks();
    EXPECT_EQ(StatusRequests(), (std::vector<std::string>{"3", "1"}));
    SetStatus(1);
    EXPECT_FALSE(tray->AutoAwayActive);
    EXPECT_FALSE(tray->RestoreRequested);

    // Busy goes away and comes back busy.
    SetStatus(2);
    idle = 400'000;
    Ticks();
    SetStatus(3);
    idle = 0;
    Ticks();
    EXPECT_EQ(StatusRequests().back(), "2");
    SetStatus(2);

    // A status picked by hand while away is never replaced when input resumes.
    idle = 400'000;
    Ticks();
    SetStatus(3);
    ASSERT_TRUE(tray->AutoAwayActive);
    ClickTrayItem(QStringLiteral("忙碌"));
    loop.RunUntil([] { return false; }, 150ms);
    EXPECT_EQ(StatusRequests().back(), "2");
    SetStatus(2);
    const size_t requests = StatusRequests().size();
    idle = 0;
    Ticks();
    EXPECT_EQ(StatusRequests().size(), requests);

    // Away or invisible set by hand is not touched; nothing happens with the setting off, while
    // the call-center page forbids changes, or when the idle time cannot be read.
    SetStatus(4);
    idle = 900'000;
    Ticks();
    EXPECT_EQ(StatusRequests().size(), requests);
    SetStatus(1);
    AppConfig::GetGeneralConfig()->IsAutoStatus = false;
    Ticks();
    EXPECT_EQ(StatusRequests().size(), requests);
    AppConfig::GetGeneralConfig()->IsAutoStatus = true;
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_NOTIFY_CALLCENTER_STATUS,
        std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, false, "通话中"));
    Ticks();
    EXPECT_EQ(StatusRequests().size(), requests);
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_NOTIFY_CALLCENTER_STATUS,
        std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, true, ""));
    {
        LogCapture log;
        idle = std::nullopt;
        Ticks();
        EXPECT_TRUE(log.Has("Warn", "Timer_AudoStatusTimer"));
    }
    EXPECT_EQ(StatusRequests().size(), requests);

    // A setting large enough to overflow 32 bits of milliseconds does not go away at once.
    AppConfig::GetGeneralConfig()->AutoStatusTime = 40'000;
    idle = 600'000;
    Ticks();
    EXPECT_EQ(StatusRequests().size(), requests);
    EXPECT_EQ(TTrayFrame::AutoAwayThresholdMs(40'000), 2'400'000'000LL);
    EXPECT_EQ(TTrayFrame::AutoAwayThresholdMs(-3), 0);
    EXPECT_EQ(TTrayFrame::AutoAwayThresholdMs(INT64_MAX / 2), 366LL * 24 * 60 * 60000);
}

// The unit of the away setting and the check period are settings (a minute and five seconds),
// so that a demo or a test need not wait minutes; a changed period is taken at the next check.
TEST_F(TrayStatus, AwaySettingUnitAndCheckPeriodComeFromTheSettings) {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    struct Restore {
        GeneralConfig* general;
        ~Restore() {
            general->AutoStatusTime = 5;
            general->AutoStatusUnitMs = 60000;
            general->AutoStatusCheckMs = 5000;
        }
    } restore{general};
    general->AutoStatusTime = 2;
    general->AutoStatusUnitMs = 1000;
    idle = 2000;
    Ticks();
    EXPECT_TRUE(StatusRequests().empty()) << "two units of a second have not passed";
    idle = 2001;
    Ticks();
    EXPECT_EQ(StatusRequests(), (std::vector<std::string>{"3"}));
    general->AutoStatusCheckMs = 150;
    Ticks();
    EXPECT_EQ(tray->Timer_AudoStatus->interval(), 150);
    // Out-of-range settings are held to their limits.
    EXPECT_EQ(TTrayFrame::AutoAwayThresholdMs(5, 0), 5);
    EXPECT_EQ(TTrayFrame::AutoAwayThresholdMs(5, 10'000'000), 300'000);
    general->AutoStatusCheckMs = 0;
    EXPECT_EQ(TTrayFrame::CheckPeriodMs(), 10);
    general->AutoStatusCheckMs = 3'600'000;
    EXPECT_EQ(TTrayFrame::CheckPeriodMs(), 5000);
}

TEST_F(TrayStatus, TrayMenuChangesStatusAndItsSwitchesLayout) {
    agenttest::Events events({MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION, MSG_ON_EXIT_APP,
                              MSG_ON_SHOW_HIDE_MAIN_FORM, MSG_ON_CUR_OPERATOR_STATUS_CHANGED});
    tray->Init();
    // An administrator sees "隐身"; the reception rows come with the company's switches.
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"忙碌", "离开", "隐身", "关闭图标闪动", "关闭所有声音",
                                                     "关闭所有冒泡", "显示主界面", "退出"}));
    SetOperator(false, {});
    EXPECT_EQ(MenuTexts()[2], "关闭图标闪动");
    SetOperator(true, {});
    SetSwitches({}, {"1100"});
    ApplyOperatorRightsCodes(agent->LoginOperator->rights, {"101_1"});
    const auto texts = MenuTexts();
    EXPECT_EQ(texts.front(), agent->CanReceiveOnline() ? "接待在线" : "忙碌");

    ClickTrayItem(QStringLiteral("离开"));
    loop.RunUntil([this] { return !StatusRequests().empty(); }, 2s);
    EXPECT_EQ(StatusRequests(), (std::vector<std::string>{"3"}));
    ASSERT_EQ(events.Count(MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION), 1u);
    SetStatus(3);
    tray->PopupMenuTrayPopup();
    EXPECT_TRUE(tray->MenuItemAway2->isChecked());
    EXPECT_FALSE(tray->MenuItemBusy2->isChecked());
    // The tooltip names company, account and status.
    EXPECT_EQ(tray->ToolTipText, QStringLiteral("欢迎使用Vostrel\n公司ID:8001\n客服账号:alice\n状态:离开"));

    // While the call-center page forbids it, a choice shows the call state and sends nothing.
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&boxes](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_NOTIFY_CALLCENTER_STATUS,
        std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, false, "通话中"));
    ClickTrayItem(QStringLiteral("忙碌"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "你当前正处于通话中,暂时不能更改状态,请稍后再试。");
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(StatusRequests().size(), 1u);

    // The switches toggle their settings and show their checks.
    ClickTrayItem(QStringLiteral("关闭图标闪动"));
    EXPECT_TRUE(AppConfig::GetNotifyConfig()->IsCloseIconFlash);
    tray->PopupMenuTrayPopup();
    EXPECT_TRUE(tray->MenuItemCloseIconFlashing->isChecked());
    ClickTrayItem(QStringLiteral("显示主界面"));
    EXPECT_EQ(events.Count(MSG_ON_SHOW_HIDE_MAIN_FORM), 1u);
    ClickTrayItem(QStringLiteral("退出"));
    EXPECT_EQ(events.Count(MSG_ON_EXIT_APP), 1u);

    // Flashing: off while the setting says so; on and off again restores the status picture.
    const auto flash = [](bool on) {
        CMsgCenter::GetInstance()->SendMsg(MSG_FLASH_AND_PLAY_SOUND,
                                           std::make_shared<CNormalBoolData>(MSG_FLASH_AND_PLAY_SOUND, on));
    };
    flash(true);
    EXPECT_FALSE(tray->Flashing);
    AppConfig::GetNotifyConfig()->IsCloseIconFlash = false;
    flash(true);
    EXPECT_TRUE(tray->Flashing);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return tray->FlashPhase == 1; }, 5000));
    EXPECT_EQ(tray->FlashPhase, 1);
    const size_t changed = events.Count(MSG_ON_CUR_OPERATOR_STATUS_CHANGED);
    flash(false);
    EXPECT_FALSE(tray->Flashing);
    EXPECT_EQ(events.Count(MSG_ON_CUR_OPERATOR_STATUS_CHANGED), changed + 1);

    tray->PopupMenuTray->popup(QPoint(100, 100));
    Settle(100);
    Grab(tray->PopupMenuTray, QStringLiteral("tray-menu"));
    tray->PopupMenuTray->hide();
}

TEST_F(TrayStatus, WithoutATrayTheStateIsKeptAndSaidOnce) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a tray";
    EXPECT_TRUE(noTrayLogged);
    tray->Init();
    EXPECT_FALSE(tray->HasTrayIcon());
    tray->SetTrayIconVisible(true);
    EXPECT_FALSE(tray->HasTrayIcon());
    // The status still shows in the tooltip text and the tray index, for when a tray appears.
    SetStatus(2);
    EXPECT_EQ(tray->TrayIndex, 1);
    EXPECT_TRUE(tray->ToolTipText.endsWith(QStringLiteral("忙碌")));
    EXPECT_EQ(tray->IdleSourceName(), QStringLiteral("test"));
}

TEST_F(TrayStatus, StatusListRowsByRightsAndTheRowOfTheCurrentStatusLayout) {
    agenttest::Events events({MSG_ID_155, MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION, MSG_ON_EXIT_APP});
    // The company has the online module and the call feature; the operator may take both.
    SetSwitches({"142_1", "27_1"}, {"1100"});
    SetOperator(false, {"101_1", "147_1", "103_10"});
    info->InitStatusUI();
    ASSERT_NE(info->StatusListBox, nullptr);
    std::vector<std::string> expected;
    if (agent->CanReceiveOnline()) expected.push_back("接待在线");
    if (agent->CanReceiveCall()) expected.push_back("接待呼叫");
    if (agent->CanReceiveOnlineAndCall()) expected.push_back("接待在线与呼叫");
    for (const char* row : {"忙碌", "离开", "状态设置", "退出系统"}) expected.push_back(row);
    EXPECT_EQ(Rows(info->StatusListBox), expected);
    EXPECT_GE(info->StatusListBox->width(), 2 * info->StatusListBox->ShadowMargin + 102);

    // Busy: the list opens on "忙碌", whatever number the tray gives busy.
    SetStatus(2);
    TZCustomListBox* list = OpenStatusList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->ItemIndex,
              static_cast<int>(std::find(expected.begin(), expected.end(), "忙碌") - expected.begin()));
    EXPECT_EQ(info->TrayIconIndex, 1);
    EXPECT_EQ(agent->CurStatusCaption, "忙碌");
    Grab(list, QStringLiteral("status-list"));
    Grab(info.get(), QStringLiteral("status-busy"));
    // Picking "离开" sends it and names it for the call-center pane.
    const int away = static_cast<int>(std::find(expected.begin(), expected.end(), "离开") - expected.begin());
    PickRow(list, away);
    loop.RunUntil([this] { return !StatusRequests().empty(); }, 2s);
    EXPECT_EQ(StatusRequests(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(events.Count(MSG_ID_155), 1u);
    ASSERT_EQ(events.Count(MSG_ON_CUR_OPERATOR_STATUS_CHANGED_DESCRIPTION), 1u);
    // While the call-center page forbids it only "退出系统" goes through.
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&boxes](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_NOTIFY_CALLCENTER_STATUS,
        std::make_shared<CHandleCallCenterStatus>(MSG_ON_NOTIFY_CALLCENTER_STATUS, false, "振铃"));
    list = OpenStatusList();
    PickRow(list, away);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "你当前正处于振铃,暂时不能更改状态,请稍后再试。");
    list = OpenStatusList();
    PickRow(list, list->GetCount() - 1);
    EXPECT_EQ(events.Count(MSG_ON_EXIT_APP), 1u);

    // Offline shows the offline dot and the grey picture.
    SetStatus(0);
    EXPECT_EQ(info->StatusDotIndex, 6);
    EXPECT_FALSE(agent->CurStatusCaption.empty());
    EXPECT_NE(agent->CurStatusCaption, "忙碌");
    EXPECT_FALSE(info->GrayHeadBitmap.isNull());
    Grab(info.get(), QStringLiteral("status-offline"));
}

TEST_F(TrayStatus, CallCenterStatesBecomeChatStatuses) {
    SetSwitches({}, {"1100"});
    SetOperator(true, {"101_1"});
    auto custom = std::make_unique<StatusInfo>();
    custom->name = "午餐";
    custom->statusCode = "1001";
    agent->CustomStatusList.push_back(std::move(custom));
    auto broken = std::make_unique<StatusInfo>();
    broken->name = "培训";
    broken->statusCode = "x";
    agent->CustomStatusList.push_back(std::move(broken));
    const std::string online = agent->CanReceiveOnline() ? "1" : "2";
    const std::string both = agent->CanReceiveOnline() ? "13" : "12";
    struct Case {
        int current;
        const char* code;
        const char* name;
        std::string sent;  // "" when nothing goes
    };
    const Case cases[] = {
        {12, "IDLE", "", ""},
        {13, "IDLE", "", ""},
        {2, "IDLE", "", both},
        {1, "PAUSE", "离开", "3"},
        {1, "PAUSE", "隐身", "4"},
        {1, "PAUSE", "置忙", "2"},
        {3, "PAUSE", "接待在线", online},
        {1, "PAUSE", "在线对话", ""},
        {1, "PAUSE", "午餐", "1001"},
        {1, "PAUSE", "培训", "2"},
        {1, "PAUSE", "别的", "2"},
        {2, "PAUSE", "忙碌", ""},
        {1, "OFFLINE", "", ""},
        {1, "RINGING", "", ""},
    };
    for (const Case& c : cases) {
        agent->LoginOperator->status = c.current;
        const size_t before = StatusRequests().size();
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_CHANGE_CALL_STATUS_TO_CHAT,
            std::make_shared<CNormalString2Data>(MSG_ON_CHANGE_CALL_STATUS_TO_CHAT, c.code, c.name));
        loop.RunUntil([&] { return StatusRequests().size() > before; }, c.sent.empty() ? 100ms : 2s);
        const auto sent = StatusRequests();
        if (c.sent.empty())
            EXPECT_EQ(sent.size(), before) << c.code << " " << c.name;
        else
            EXPECT_EQ(sent.back(), c.sent) << c.code << " " << c.name;
    }
    // An ordinary operator cannot be invisible: away instead.
    SetOperator(false, {});
    agent->LoginOperator->status = 1;
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_CHANGE_CALL_STATUS_TO_CHAT,
        std::make_shared<CNormalString2Data>(MSG_ON_CHANGE_CALL_STATUS_TO_CHAT, "PAUSE", "隐身"));
    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_EQ(StatusRequests().back(), "3");
}

TEST_F(TrayStatus, CustomStatusesComeIntoTheListAndTheTrayMenuLayout) {
    info->InitStatusUI();
    tray->Init();
    // One status with its icon, one whose icon did not arrive, one with no number.
    const QString iconFile = QString::fromStdString((programDir / "ico_lunch.png").string());
    QImage icon(14, 14, QImage::Format_ARGB32);
    icon.fill(QColor(120, 60, 200));
    ASSERT_TRUE(icon.save(iconFile));
    const auto announce = [this](std::vector<StatusInfo> records) {
        StatusInfoList views;
        for (StatusInfo& r : records) views.push_back(&r);
        auto* task = new DownloadStatusIco(views);
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED,
            std::make_shared<CNormalPtrData>(MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED, task));
    };
    StatusInfo lunch{"午餐", "", "1", "1001", "png", iconFile.toStdString()};
    StatusInfo meeting{"会议", "", "2", "1002", "png", "/nonexistent/meeting.png"};
    StatusInfo broken{"培训", "", "3", "abc", "png", ""};
    announce({lunch, meeting, broken});
    const std::vector<std::string> rows = Rows(info->StatusListBox);
    EXPECT_EQ(rows, (std::vector<std::string>{"忙碌", "离开", "隐身", "午餐", "会议", "培训", "退出系统"}));
    EXPECT_EQ(MenuTexts(),
              (std::vector<std::string>{"忙碌", "离开", "隐身", "午餐", "会议", "培训", "关闭图标闪动",
                                        "关闭所有声音", "关闭所有冒泡", "显示主界面", "退出"}));
    // Picking a custom status sends its number; one without a number sends nothing.
    TZCustomListBox* list = OpenStatusList();
    Grab(list, QStringLiteral("status-list-custom"));
    PickRow(list, 3);
    loop.RunUntil([this] { return !StatusRequests().empty(); }, 2s);
    EXPECT_EQ(StatusRequests(), (std::vector<std::string>{"1001"}));
    list = OpenStatusList();
    PickRow(list, 5);
    loop.RunUntil([] { return false; }, 150ms);
    EXPECT_EQ(StatusRequests().size(), 1u);
    // In the custom status, the dot shows its picture and the tooltip its name.
    SetStatus(1001);
    EXPECT_EQ(info->StatusDotIndex, 7);
    EXPECT_TRUE(tray->ToolTipText.endsWith(QStringLiteral("午餐")));
    EXPECT_EQ(tray->TrayIndex, 5);
    EXPECT_EQ(agent->CurStatusCaption, "午餐");
    list = OpenStatusList();
    EXPECT_EQ(list->ItemIndex, 3);  // the list opens on the custom status's row
    list->CloseList();
    Grab(info.get(), QStringLiteral("status-custom"));
    // A second notice replaces the custom entries in both places.
    announce({meeting});
    EXPECT_EQ(Rows(info->StatusListBox),
              (std::vector<std::string>{"忙碌", "离开", "隐身", "会议", "退出系统"}));
    EXPECT_EQ(MenuTexts()[3], "会议");
    EXPECT_EQ(MenuTexts()[4], "关闭图标闪动");
}

// Every row of the status list shows its caption whole inside the list's body, in each pack: the
// list keeps its designed width where the captions fit and grows where they do not.
TEST_F(TrayStatus, StatusListCaptionsWholeInEveryPackLayout) {
    SetSwitches({"142_1", "27_1"}, {"1100"});
    SetOperator(false, {"101_1", "147_1", "103_10"});
    for (const std::string code : {"zh", "zh_TW", "en", "ja", "ko"}) {
        CopyPack(code);
        ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage(code)) << code;
        info = std::make_unique<TMainNaviOperatorInfoFrame>();
        info->resize(120, 84);
        info->show();
        Settle();
        info->InitStatusUI();
        TZCustomListBox* list = OpenStatusList();
        ASSERT_TRUE(list && list->isVisible()) << code;
        ASSERT_TRUE(list->Images) << code;
        // A row's caption starts after the padding and the status picture, in the list's face.
        QFont face(list->FontName);
        face.setPointSize(list->FontSize);
        const QFontMetrics metrics(face);
        const int body = list->width() - list->ShadowMargin;
        bool both = false;
        for (int row = 0; row < list->GetCount(); ++row) {
            const QString caption = list->GetItemText(row);
            both =
                both || caption == QString::fromStdString(AppLanguage::GetInstance()->Text("String", 10196));
            EXPECT_LE(list->ShadowMargin + list->LeftPadding + list->Images->Width() + 6 +
                          metrics.horizontalAdvance(caption),
                      body)
                << code << ": \"" << caption.toStdString() << "\" is cut";
        }
        EXPECT_TRUE(both) << code << ": the list offers reception of chats and calls";
        Grab(list, QString::fromStdString("status-list-" + code));
        QTest::keyClick(list, Qt::Key_Escape);
        Settle();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
