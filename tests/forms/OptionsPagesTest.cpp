// The options dialog's general, hot-key and call-center pages, driven as an operator drives
// them, with the agent signed in at the stand-in service on loopback.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Controls/ImageButton.h"
#include "Controls/ShortCutManager.h"
#include "Controls/UnitInputEditEx.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "LoginTestKit.h"
#include "PersonCallCenterSetTestAccess.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "TestService.h"
#include "XvfbServer.h"
#include "agent/BusinessAgent.h"
#include "forms/UnitGeneralSettingFrame.h"
#include "forms/UnitIntelligentSetFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "forms/UnitOptionsForm.h"
#include "forms/UnitPersonCallCenterSetFrame.h"
#include "forms/UnitPersonCommonSetFrame.h"
#include "forms/UnitShortcutKeySettingFrame.h"
#include "model/WaitForEvalue.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/FunctionControl.h"
#include "session/Operator.h"
#include "session/RandomIdManage.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"
#include "ui/LayoutCheck.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;

// Bus events as they arrive.
class PageEvents : public IMsgBase {
public:
    // Subscribes this object to each id in the list. The center is a process-wide singleton that
    // receives the raw `this`, so the destructor has to take the registration back.
    explicit PageEvents(std::vector<int> ids) {
        for (int id : ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~PageEvents() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    // Flattens a message to one string so that a test can compare kind, payload and order at once.
    // The id comes first, then the payload if it is a bool or an int: a bool true on 178 becomes
    // "178:true", an int 0 on 140 becomes "140:0", and a message with neither payload stays "148".
    void Notify(const std::shared_ptr<CData>& data) override {
        std::string entry = std::to_string(data->GetMsgId());
        if (auto* b = dynamic_cast<CNormalBoolData*>(data.get())) entry += b->m_bValue ? ":true" : ":false";
        if (auto* i = dynamic_cast<CNormalIntData*>(data.get())) entry += ":" + std::to_string(i->m_nValue);
        got.push_back(entry);
    }
    // Entries in order of arrival. Tests clear it between two confirms so that each comparison
    // covers one confirm.
    std::vector<std::string> got;
};

// A grab layer that refuses what "another program" holds and records what it holds.
struct PageGrabs : IHotKeyGrabber {
    // When false, every grab fails, whatever `takenElsewhere` holds.
    bool available = true;
    // Pairs of modifier value and key code. The tests use 2 for Ctrl and 4 for Shift, so {2, 'X'}
    // stands for Ctrl+X.
    std::set<std::pair<int, int>> takenElsewhere;
    // Grabs granted and not yet released. Being a set, it keeps one entry for a combination
    // grabbed twice, and one release removes it.
    std::set<std::pair<int, int>> held;
    bool Available() const override { return available; }
    // A refusal leaves `held` as it was. Asking again for a combination already held succeeds,
    // because the set that decides is `takenElsewhere`, not `held`.
    bool GrabKey(int m, int vk) override {
        if (!available || takenElsewhere.count({m, vk})) return false;
        held.insert({m, vk});
        return true;
    }
    void UngrabKey(int m, int vk) override { held.erase({m, vk}); }
};

// Runs TestApp() from a constructor. A call in SetUp would come too late, since the fixture's
// other members are constructed before SetUp starts.
struct PagesAppFirst {
    PagesAppFirst() { TestApp(); }
};

// Shared ground for the page tests: a temporary program directory, a running service with one
// account, an agent already signed in, a fake grab layer and recorded message boxes. Much of this
// is held by process-wide singletons, so whatever SetUp installs there TearDown has to withdraw.
class OptionsPagesTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are constructed in declaration order, so this one runs
    // before `home`, `runner` and `service`, and is destroyed after them.
    PagesAppFirst appFirst;
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // TearDown stops all dispatch queues, so each test has to start them again before anything
        // is posted.
        DispatchTestAccess::RestartQueues();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        // The override is set before the configuration is reset, and TearDown resets the
        // configuration before it clears the override, so both resets happen while the temporary
        // directory is the program directory.
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfigTestAccess::Reset();
        AppConfig::SetSecretStore(std::make_shared<LoginTestKit::MemorySecrets>());

        SessionContext& ctx = SessionContext::GetInstance();
        SessionContextTestAccess::Reset();
        service.SetCompany("8001", "Acme");
        testservice::Account me;
        me.companyId = "8001";
        me.account = "alice";
        me.operatorId = "12";
        me.name = "Alice";
        service.AddAccount(me, "alice-pass");
        // A fatal check inside SetUp keeps the test body from running, so no test goes on without
        // a service. The base URL is read after this point, once the service is up.
        ASSERT_TRUE(service.Start()) << service.LastError();
        AppConfig::GetServerConfig()->VostrelUrls = {service.BaseUrl()};
        ctx.SetConfiguredServers({service.BaseUrl()});
        ctx.SetCompanyId("8001");
        FastServerDetectorTestAccess::Reset();
        TFastServerDetector::GetInstance()->Install();
        TFastServerDetector::GetInstance()->SetFastServerUrl(service.BaseUrl());
        // The session is opened directly in the service's world instead of through the login form.
        // The same id then has to reach the session context, the HTTP session cookie and the
        // agent, and the session's appKey goes to the detector, so that all of them speak for one
        // session.
        const std::string sessionId = service.GetWorld().OpenSession(me, 1);
        TFastServerDetector::GetInstance()->SetCmdDomains(
            "", service.GetWorld().Sessions().Find(sessionId)->appKey);
        ctx.SetSessionId(sessionId);
        ctx.SetCurrentOperatorId("12");
        Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie(sessionId);
        CRandomIdMangage::GetInstance()->SetRandomId("");

        agent = std::make_unique<BusinessAgent>();
        // The global is a plain pointer into `agent`, which keeps ownership. TearDown clears it
        // before the agent is destroyed.
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->LoginOperator->id = "12";
        agent->LoginOperator->account = "alice";
        agent->SessionID = sessionId;
        agent->LoginRid = "1";
        agent->FunctionCtrl = std::make_unique<FunctionControl>();

        // Ownership moves to the shortcut manager while `grabs` keeps a plain pointer for the
        // tests to steer. That pointer is good until another grabber is set, after which a test
        // must not use it.
        auto g = std::make_unique<PageGrabs>();
        grabs = g.get();
        ShortCutManager::GetInstance()->SetGrabber(std::move(g));
        // The list of failed shortcuts lives in a singleton and would otherwise carry a refusal
        // from an earlier test into this one.
        ShortCutManager::GetInstance()->ClearFailedShortCuts();
        // Each message box is answered with 1 at once and its text recorded, so no box waits for a
        // click. The lambda captures the fixture, which is why TearDown removes it first.
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            notices.push_back(text);
            return 1;
        });
    }
    // Undoes SetUp in an order that matters: first the hooks that point into the fixture, then the
    // running work, then the agent and the service that this work uses, and last the main window
    // and the configuration.
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        ShortCutManager::GetInstance()->SetGrabber(nullptr);
        ShortCutManager::GetInstance()->ClearFailedShortCuts();
        TFastServerDetector::GetInstance()->StopProbes();
        // Requests still running end before the agent and the service go.
        StopAllDispatchQueues();
        // Cleared before the agent is destroyed, so the global never points at a dead object.
        g_BusinessAgent = nullptr;
        agent->unInit();
        agent.reset();
        service.Stop();
        // The dispatcher lets go of the window before `runner` deletes it.
        dispatch_set_main_window(nullptr);
        runner.reset();
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
    }
    // Sets the complete state rather than adding to it: the function control is rebuilt and the
    // operator's rights are cleared before the codes are applied. A call with empty lists
    // therefore leaves no codes from the call before. `functions` are given to the agent's
    // function control, `privileges` to the signed-in operator. The tests call it ahead of Open(),
    // so that a new dialog is built under these rights.
    void Rights(bool admin, std::vector<std::string> functions, std::vector<std::string> privileges = {}) {
        agent->LoginOperator->type = admin ? OperatorType::Administrator : OperatorType::Ordinary;
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->FunctionCtrl->ApplyCodes(functions, {});
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, privileges);
    }
    // Builds a new dialog and waits until its window is exposed, so that clicks and visibility
    // checks work on a shown window. The caller owns the result. The check is non-fatal because
    // gtest's fatal ones can't be used in a function that returns a value.
    std::unique_ptr<TOptionsForm> Open() {
        auto form = std::make_unique<TOptionsForm>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // The "在线客服" tab, then a click on the sheet's name in its navigator.
    static void ClickSheet(TOptionsForm* form, OptionsSheet sheet) {
        QTest::mouseClick(form->LabelOnService, Qt::LeftButton);
        QWidget* entry = form->SheetEntry(sheet);
        // A fatal check ends this helper, not the calling test, so a missing entry shows up here
        // first and possibly again in the checks that follow the call.
        ASSERT_NE(entry, nullptr) << static_cast<int>(sheet);
        QTest::mouseClick(entry, Qt::LeftButton);
    }
    static void ClickBox(QAbstractButton* box) {
        // Clicks 8 pixels from the left edge at mid-height, on the indicator. The default click
        // point is the centre of the widget, which in a wide box with a short caption lies outside
        // the area that toggles it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Picks an item of a combo box with the keyboard, as an operator does with the box focused.
    static void Choose(QComboBox* box, const QString& item) {
        box->setFocus();
        // findText gives -1 for an item that isn't there. The check has to stop here, because with
        // a target of -1 the Up loop would keep pressing at index 0 without end. With the box at
        // index 0 and the item at 3, Down is pressed three times.
        const int target = box->findText(item);
        ASSERT_GE(target, 0) << item.toStdString();
        while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target) QTest::keyClick(box, Qt::Key_Up);
    }
    // Replaces the text key by key, so the edit's own filtering sees each character as it would
    // from a keyboard. The old text is selected and deleted first; an empty `text` therefore just
    // leaves the edit emptied.
    static void Type(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Waits up to three seconds for a request with this command. With an empty `param` any request
    // of the command matches and `value` is ignored; otherwise that parameter must equal `value`.
    // The result is empty when the time runs out.
    std::optional<testservice::RecordedRequest> WaitFor(int cmd, const std::string& param = "",
                                                        const std::string& value = "") {
        return service.WaitForRequest(
            [&](const testservice::RecordedRequest& r) {
                return r.cmd == cmd && (param.empty() || r.Param(param) == value);
            },
            3s);
    }
    // Counts over everything the service has recorded, including requests from before the step
    // under test. Where earlier requests are possible, tests take a count first and compare
    // against it.
    size_t Count(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }
    // Looks for an exact text anywhere in `notices`, so a notice recorded earlier satisfies the
    // wait at once. Clear the list first where the same text may already have been shown.
    bool WaitNotice(const std::string& text) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] { return std::find(notices.begin(), notices.end(), text) != notices.end(); }, 5000);
    }

    QTemporaryDir home;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    testservice::TestService service;
    std::unique_ptr<BusinessAgent> agent;
    // Not owned: it points into the grabber that the shortcut manager holds.
    PageGrabs* grabs = nullptr;
    // Texts of the message boxes in the order shown, so back() is the latest one.
    std::vector<std::string> notices;
};

TEST_F(OptionsPagesTest, GeneralPageRaisesOnlyTheEventsItsChangesCallFor) {
    // A value that the page has no picture of its own for. It lets the test tell "shown as view
    // two" from "changed to view two".
    AppConfig::GetGeneralConfig()->ViewMode = 2;
    AppConfig::GetEvalueConfig()->IsCloseEvalueWnd = false;
    // One waiting entry, so that the later count of 0 proves the list was emptied.
    agent->WaitForEvalueList->AddWaitForEvalue("v1", "c1", "", "Visitor", "", 0, "", "", "", "web", 0, "",
                                               "");
    PageEvents events({MSG_ID_178, MSG_ON_WAIT_FOR_EVALUE_CHANGE, MSG_ON_CHANGE_VIEW_MODE});
    auto form = Open();
    TGeneralSettingFrame* page = form->GeneralSettingPage;
    ClickSheet(form.get(), OptionsSheet::General);
    // A stored view other than 0 and 1 shows view two chosen; confirming changes no view.
    EXPECT_EQ(page->VirtualImage2->ImageIndex(), 5);
    // The picture index carries the choice: the first picture uses 0 when not chosen and 2 when
    // chosen, the second 3 and 5.
    EXPECT_EQ(page->VirtualImage1->ImageIndex(), 0);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    Quillmead::Vostrel::Test::Settle();  // the page's events are queued calls
    // 148 is posted by every confirm here, even one that changes nothing; the other two need a
    // real change.
    EXPECT_EQ(events.got, std::vector<std::string>{"148"});

    // View two again changes nothing; view one and the closed reminder post 178, 140 and 148
    // and empty the waiting list.
    events.got.clear();
    // The confirm hid the dialog without destroying it, so the same object and the same `page`
    // pointer go on being used.
    form->show();
    ClickSheet(form.get(), OptionsSheet::General);
    QTest::mouseClick(page->VirtualImage2, Qt::LeftButton);
    EXPECT_EQ(page->ChosenViewMode(), 2);
    QTest::mouseClick(page->VirtualImage1, Qt::LeftButton);
    EXPECT_EQ(page->VirtualImage1->ImageIndex(), 2);
    EXPECT_EQ(page->VirtualImage2->ImageIndex(), 3);
    ClickBox(page->CheckBoxEvalueTipForClose);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    Quillmead::Vostrel::Test::Settle();
    // The order is part of the check. 178 carries the new state of the reminder switch, 140
    // carries the new view as a number, where view one is 0, and 148 closes the sequence.
    EXPECT_EQ(events.got, (std::vector<std::string>{"178:true", "140:0", "148"}));
    EXPECT_EQ(agent->WaitForEvalueList->Count(), 0);
    EXPECT_TRUE(AppConfig::GetEvalueConfig()->IsCloseEvalueWnd);

    // Unchanged: only 148. The main window stores the view on 140, which it does not here.
    events.got.clear();
    AppConfig::GetGeneralConfig()->ViewMode = 0;
    form->show();
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(events.got, std::vector<std::string>{"148"});
}

// Two parts: which rights make the monitoring row visible, then what switching it on sends.
TEST_F(OptionsPagesTest, MonitoringRowFollowsRightsAndAsksForEveryTypedOperator) {
    struct Case {
        const char* what;
        bool admin;
        std::vector<std::string> functions, privileges;
        bool shown;
    };
    // Shows that the company function 101_1 is needed even by an administrator, and that an
    // ordinary operator needs the privilege 1_2 as well. The last row has the function but neither
    // role nor privilege, and stays hidden.
    const Case cases[] = {
        {"administrator in a company with the function", true, {"101_1"}, {}, true},
        {"monitoring right", false, {"101_1"}, {"1_2"}, true},
        {"administrator without the function", true, {}, {}, false},
        {"plain operator", false, {"101_1"}, {}, false},
    };
    // Each case gets its own dialog, built after the rights are set and destroyed at the end of
    // the round.
    for (const Case& c : cases) {
        Rights(c.admin, c.functions, c.privileges);
        auto form = Open();
        ClickSheet(form.get(), OptionsSheet::General);
        // isVisible() is false for a widget whose parent is hidden, so the sheet has to be in
        // front before the row is checked. Otherwise the cases that expect a hidden row would pass
        // for the wrong reason.
        EXPECT_EQ(form->GeneralSettingPage->Panel_AutoMonitor->isVisible(), c.shown) << c.what;
        EXPECT_FALSE(form->GeneralSettingPage->advpnl5->isVisible()) << c.what;
    }
    Rights(true, {"101_1"});
    // Two operators that differ in type: 21 has one, 22 has type 0. The one request expected below
    // is for 21, and 22 is passed over.
    auto typed = std::make_shared<Operator>("21");
    typed->type = OperatorType::Ordinary;
    auto untyped = std::make_shared<Operator>("22");
    untyped->type = 0;
    agent->OperatorMap["21"] = typed;
    agent->OperatorMap["22"] = untyped;
    auto form = Open();
    ClickSheet(form.get(), OptionsSheet::General);
    ClickBox(form->GeneralSettingPage->CheckBox_AutoMonitor);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(WaitFor(401, "operatorID", "21").has_value());
    QTest::qWait(100);  // no second request may follow: no sign of that to wait for
    EXPECT_EQ(Count(401), 1u);
    EXPECT_TRUE(AppConfig::GetGeneralConfig()->IsAutoMonitorOtherOp);
}

// First the fallbacks for stored values that the combo boxes have no item for, then the warning
// under the choice as it changes, and last what confirming registers and stores.
TEST_F(OptionsPagesTest, HotKeyChoiceWarnsAndStoredOddValuesShowAsTheirFallbacks) {
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    keys->SwitchesChatKey = 49;         // the digit 1: no letter
    keys->SwitchesChatCombination = 8;  // the logo key
    auto form = Open();
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    TShortcutKeySettingFrame* page = form->ShortcutKeySettingPage;
    EXPECT_EQ(page->ComboBoxSwitchChatKey->currentText(), "A");
    EXPECT_EQ(page->ComboBoxSwitchChatComb->currentText(), "Alt");
    // The fallback Alt+A is a combination without a conflict, so showing it raises no warning.
    EXPECT_FALSE(page->labelSwitchChat->isVisible());
    struct Step {
        const char* comb;
        const char* key;
        const char* warning;  // nullptr: hidden
    };
    // Each step starts from the one before, and steps with and without a warning alternate, so the
    // label must both appear and go away again. The last step changes just the modifier: B stays,
    // and Shift+B is no longer the capture key's Ctrl+B.
    const Step steps[] = {
        {"Ctrl", "C", "该热键可能与操作系统热键冲突，建议重新设置"},
        {"Ctrl", "D", nullptr},
        {"Ctrl", "B", "该热键已被占用，请重新设置"},  // the capture key's combination
        {"Shift", "B", nullptr},
    };
    for (const Step& s : steps) {
        // The label is checked after both boxes are set. In between, the pair is a mix of two
        // steps, such as Shift with the previous step's key.
        Choose(page->ComboBoxSwitchChatComb, s.comb);
        Choose(page->ComboBoxSwitchChatKey, s.key);
        EXPECT_EQ(page->labelSwitchChat->isVisible(), s.warning != nullptr) << s.comb << "+" << s.key;
        if (s.warning) {
            EXPECT_EQ(page->labelSwitchChat->text().toStdString(), s.warning) << s.key;
        }
    }
    // Enter sends; confirming registers Alt-less Shift+B and Ctrl+B and stores Enter.
    QTest::mouseClick(page->RadioButtonEnter, Qt::LeftButton);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // 0 stands for sending with Enter; the untouched default is 1, as the next test shows.
    EXPECT_EQ(keys->SendMsgStyle, 0);
    EXPECT_EQ(keys->SwitchesChatCombination, 4);
    EXPECT_EQ(keys->SwitchesChatKey, 'B');
    // Compares the whole set, so a leftover grab from a combination tried on the way would fail it
    // too.
    EXPECT_EQ(grabs->held, (std::set<std::pair<int, int>>{{4, 'B'}, {2, 'B'}}));
}

// Confirm is all or nothing across the pages: one refused key holds back the changes of every page
// touched here, and the next successful confirm saves them together.
TEST_F(OptionsPagesTest, RefusedHotKeyKeepsTheDialogOpenWithNothingSavedUntilAnotherKeyWorks) {
    // Ctrl+X. The test later picks only the key X, so the refusal relies on the next-chat shortcut
    // having Ctrl as its default modifier.
    grabs->takenElsewhere.insert({2, 'X'});
    // The path is taken up front. The file doesn't exist in the fresh directory, so its existence
    // later tells whether anything was written.
    const std::string hotKeyFile = AppConfig::GetHotKeyConfig()->GetConfigFileName();
    auto form = Open();
    // Baseline taken after the dialog is open, so that requests from opening it don't count as
    // uploads of the confirm.
    const size_t uploads = Count(3060);
    // An edit on another page, which must not be saved by the refused confirm.
    ClickBox(form->TPersonCommonSetFrame1->CheckBox_AutoAway);
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    TShortcutKeySettingFrame* page = form->ShortcutKeySettingPage;
    Choose(page->ComboBoxSwitchChatKey, "X");
    // A second edit on the same page, changing the send style from 1 to 0. It must be held back
    // along with the refused key.
    QTest::mouseClick(page->RadioButtonEnter, Qt::LeftButton);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    QTest::qWait(200);  // the refused confirm may send or store nothing: no sign of that to wait for
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->CurrentTab(), 1);
    EXPECT_EQ(form->CurrentSheet(), 2);
    EXPECT_TRUE(page->labelSwitchChat->isVisible());
    EXPECT_EQ(page->labelSwitchChat->text().toStdString(), "该热键已被占用，请重新设置");
    // The warning belongs to the refused shortcut alone; the capture key was not refused and shows
    // none.
    EXPECT_FALSE(page->labelCapture->isVisible());
    EXPECT_EQ(page->ComboBoxSwitchChatKey->currentText(), "X");  // the edit stays
    // These three are the defaults, unchanged although the dialog shows other values at this
    // moment.
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->SendMsgStyle, 1);
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->SwitchesChatKey, 'A');
    EXPECT_TRUE(AppConfig::GetGeneralConfig()->IsAutoStatus);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(hotKeyFile)));
    EXPECT_EQ(Count(3060), uploads);
    // The refusal is also recorded in the manager under the shortcut's name, and the successful
    // confirm below empties that list again.
    EXPECT_TRUE(ShortCutManager::GetInstance()->GetFailedShortCuts().contains("VostrelShortCutNextChat"));

    // Y is free, so this confirm goes through. It also stores the edits left from before: the send
    // style and, from the other page, the automatic status.
    Choose(page->ComboBoxSwitchChatKey, "Y");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->SwitchesChatKey, 'Y');
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->SendMsgStyle, 0);
    EXPECT_FALSE(AppConfig::GetGeneralConfig()->IsAutoStatus);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(hotKeyFile)));
    EXPECT_TRUE(ShortCutManager::GetInstance()->GetFailedShortCuts().isEmpty());
    EXPECT_TRUE(WaitFor(3060).has_value());
    QTest::qWait(200);  // no second upload may follow: no sign of that to wait for
    EXPECT_EQ(Count(3060), uploads + 1);

    // A start-up refusal shows its warning as soon as the dialog opens.
    ShortCutManager::GetInstance()->GetFailedShortCuts().append("VostrelShortCutCapture");
    // The name was added to the manager's own list by hand, so showing the dialog has to read that
    // list for the warning to appear.
    form->show();
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    EXPECT_TRUE(page->labelCapture->isVisible());
    EXPECT_FALSE(page->labelSwitchChat->isVisible());
}

// A grab layer that isn't available differs from a key that is taken. Every grab fails here, yet
// confirm must not treat that as a refusal: the dialog closes and Shift+K is stored as 4 and 'K'.
TEST_F(OptionsPagesTest, WithoutGlobalHotKeysThePageSaysSoAndConfirmKeepsTheChoice) {
    grabs->available = false;
    auto form = Open();
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    TShortcutKeySettingFrame* page = form->ShortcutKeySettingPage;
    EXPECT_TRUE(page->LabelUnavailable->isVisible());
    Choose(page->ComboBoxCaptureComb, "Shift");
    Choose(page->ComboBoxCaptureKey, "K");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->CaptureCombination, 4);
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->CaptureKey, 'K');
}

// The refusal once more, with real X grabs in place of the fake layer: two connections to a
// private X server, where the first holds Ctrl+X and the dialog's own asks for it.
TEST_F(OptionsPagesTest, KeyGrabbedByAnotherXClientIsRefused) {
    TestX::XvfbServer xvfb;
    // Without a display of its own the test has nothing to grab on, so it is skipped rather than
    // failed.
    if (xvfb.Display().empty()) GTEST_SKIP() << "no Xvfb";
    XcbHotKeyGrabber other(xvfb.Display());
    ASSERT_TRUE(other.Available());
    ASSERT_TRUE(other.GrabKey(2, 'X'));
    // Destroys the fake layer from SetUp, so `grabs` is dangling from here on and isn't used in
    // this test.
    ShortCutManager::GetInstance()->SetGrabber(std::make_unique<XcbHotKeyGrabber>(xvfb.Display()));
    auto form = Open();
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    TShortcutKeySettingFrame* page = form->ShortcutKeySettingPage;
    EXPECT_FALSE(page->LabelUnavailable->isVisible());
    Choose(page->ComboBoxSwitchChatKey, "X");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(page->labelSwitchChat->isVisible());
    Choose(page->ComboBoxSwitchChatKey, "N");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(AppConfig::GetHotKeyConfig()->SwitchesChatKey, 'N');
    // The grabber holds a connection to `xvfb`, a local that is gone before TearDown runs. It has
    // to be dropped here, while the server is still up.
    ShortCutManager::GetInstance()->SetGrabber(nullptr);
}

// Three parts: which rows the rights show, what confirm writes when some rows are hidden, and how
// pushed settings reach an open page.
TEST_F(OptionsPagesTest, IntelligencePageShowsRowsByRightsAndUploadsItsValues) {
    struct Case {
        const char* what;
        bool admin;
        std::vector<std::string> functions, privileges;
        bool recap, correction;
    };
    // Each row of the page has two ways in. The recap rows come with function 149_9 for an
    // administrator or with privilege 149_11, the correction row with function 149_8 or privilege
    // 149_10. The privileges work even with no company function set.
    const Case cases[] = {
        {"administrator with 149_8 only", true, {"149_8"}, {}, false, true},
        {"administrator with 149_9", true, {"149_9"}, {}, true, false},
        {"privilege 149_11 without the function", false, {}, {"149_11"}, true, false},
        {"privilege 149_10", false, {}, {"149_10"}, false, true},
    };
    for (const Case& c : cases) {
        Rights(c.admin, c.functions, c.privileges);
        auto form = Open();
        // The page pointer can be null, so the check ends the test before it is used.
        ASSERT_NE(form->IntelligentSetPage, nullptr) << c.what;
        ClickSheet(form.get(), OptionsSheet::Intelligence);
        TIntelligentSetFrame* page = form->IntelligentSetPage;
        EXPECT_EQ(page->PanelPreviously->isVisible(), c.recap) << c.what;
        EXPECT_EQ(page->PanelSecond->isVisible(), c.recap) << c.what;
        EXPECT_EQ(page->PanelCorrect->isVisible(), c.correction) << c.what;
    }

    // Only correction shown: saving still writes all three, the recap values as they were.
    Rights(true, {"149_8"});
    // The fields are recap on or off, recap time, and correction on or off. The edit copy starts
    // with different values, so the 30 found in it after the confirm must have been written by the
    // page.
    agent->PersonalAISettings() = {true, 30, false};
    agent->PersonalAISettingsEdit() = {false, 0, false};
    auto form = Open();
    ClickSheet(form.get(), OptionsSheet::Intelligence);
    TIntelligentSetFrame* page = form->IntelligentSetPage;
    // The recap rows are hidden under these rights, but their controls are filled all the same;
    // that is how the save can write them back.
    EXPECT_EQ(page->InputEditExSec->GetText(), "30");
    QTest::mouseClick(page->CheckBoxCorrect, Qt::LeftButton, {},
                      QPoint(8, page->CheckBoxCorrect->height() / 2));
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(agent->PersonalAISettingsEdit().reviewEnabled);
    EXPECT_EQ(agent->PersonalAISettingsEdit().reviewTime, 30);
    EXPECT_TRUE(agent->PersonalAISettingsEdit().textCorrectionEnabled);
    const auto upload = WaitFor(3060);
    ASSERT_TRUE(upload.has_value());
    // Recap stays on with 30, and correction goes from off to on through the click. The text is
    // compared as a whole, so the order of the keys counts, and so does the form: switches are
    // strings "1", the time is a bare number.
    EXPECT_EQ(upload->Param("aiPersonal"), R"({"reviewEnable":"1","reviewTime":30,"textCorrectEnable":"1"})");

    // The down arrow stops at 0; a push of new settings replaces unsaved edits at once.
    Rights(true, {"149_9"});
    agent->PersonalAISettings() = {true, 0, false};
    // The new dialog is opened before the assignment destroys the old one, so `page` points into a
    // deleted dialog until it is fetched again below.
    form = Open();
    ClickSheet(form.get(), OptionsSheet::Intelligence);
    page = form->IntelligentSetPage;
    QTest::mouseClick(page->InputEditExSec->ImgBtnDown, Qt::LeftButton);
    EXPECT_EQ(page->InputEditExSec->GetText(), "0");
    QTest::mouseClick(page->CheckBoxPreviously, Qt::LeftButton, {},
                      QPoint(8, page->CheckBoxPreviously->height() / 2));
    EXPECT_FALSE(page->CheckBoxPreviously->isChecked());
    agent->PersonalAISettings() = {true, 45, true};
    // The checks follow directly, without settling the event loop, so the page has to take the
    // pushed values during this call. The box was just unchecked by hand and must come back
    // checked.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_PERSONAL_CONFIG_MSG,
                                       std::make_shared<CData>(MSG_ON_PERSONAL_CONFIG_MSG));
    EXPECT_TRUE(page->CheckBoxPreviously->isChecked());
    EXPECT_EQ(page->InputEditExSec->GetText(), "45");
}

// Adds the rights and the stored phone settings under which the call-center tab is usable: an
// ordinary phone bound to a known number.
class CallCenterTest : public OptionsPagesTest {
protected:
    void SetUp() override {
        // Has to come first, since it creates the agent that the following lines write to.
        OptionsPagesTest::SetUp();
        Rights(true, {"142_1"});
        agent->CallCenterPerson.useNormalTel = true;
        agent->CallCenterPerson.bindTel = "13800000000";
        agent->CallCenterPerson.callEquipment = "1";
    }
    // Returns the page and hands the dialog back through `form`, which owns the page. Calling it
    // again with the same `form` destroys the earlier dialog, so an old page pointer must be
    // replaced by the new result.
    TPersonCallCenterSetFrame* OpenCallTab(std::unique_ptr<TOptionsForm>& form) {
        form = Open();
        QTest::mouseClick(form->LabelTabCallCenter, Qt::LeftButton);
        return form->TPersonCallCenterSetFrame1;
    }
};

// Follows one number through all states: typed, sent back, called, refused, verified, bound.
// Verifying and binding are separate confirms, and a number that equals the bound one skips both.
TEST_F(CallCenterTest, NewNumberIsVerifiedByVoiceCodeBeforeItIsBound) {
    std::unique_ptr<TOptionsForm> form;
    TPersonCallCenterSetFrame* page = OpenCallTab(form);
    EXPECT_EQ(page->EditPhone->text(), "13800000000");
    EXPECT_EQ(page->RadioBtnIp->text(), "IP话机");
    // Only digits stay in the number.
    Type(page->EditPhone, "139-0000 1111a");
    // The dash, the space and the letter drop out, and the eleven digits remain.
    EXPECT_EQ(page->EditPhone->text(), "13900001111");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(page->IsVerifyPanelInFront());
    // The dialog's two buttons serve both panels. Their captions change with the panel in front,
    // and so does what they do: here cancel goes back instead of closing.
    EXPECT_EQ(form->ButtonConfirm->text(), "确定");
    EXPECT_EQ(form->ButtonCancel->text(), "返回");
    EXPECT_EQ(page->LabelBindPhone->text(), "13900001111");
    // "返回" goes back with the typed number; confirm opens the panel again.
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(page->IsVerifyPanelInFront());
    EXPECT_EQ(form->ButtonConfirm->text(), "保存");
    EXPECT_EQ(form->ButtonCancel->text(), "取消");
    EXPECT_EQ(page->EditPhone->text(), "13900001111");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(page->IsVerifyPanelInFront());

    // An empty code is refused before anything is sent; the box shows its hint meanwhile.
    EXPECT_EQ(page->edtCode->text(), "请输入语音验证码");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(notices.back(), "请输入验证码！");
    EXPECT_EQ(Count(3108), 0u);

    // The call for a code, with the countdown (a fast tick stands in for the second).
    std::vector<QString> captions;
    PersonCallCenterSetTestAccess::SetResendTick(*page, 5);
    // Qt calls slots in the order they were connected. The page connected its own first, so this
    // one reads the caption after the tick has updated it; the first caption seen is "59s", not
    // the one before.
    QObject::connect(page->TimerResend, &QTimer::timeout, page,
                     [&] { captions.push_back(page->ButtonSendCode->text()); });
    QTest::mouseClick(page->ButtonSendCode, Qt::LeftButton);
    EXPECT_FALSE(page->ButtonSendCode->isEnabled());
    // Type 0 asks for the call with the code; type 1, used in a later test, checks a code.
    const auto call = WaitFor(3108, "type", "0");
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->Param("clientTel"), "13900001111");
    EXPECT_TRUE(WaitNotice("发送验证码成功！"));
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return page->ButtonSendCode->isEnabled(); }, 10000));
    // Sixty ticks: entries 0 to 58 count from "59s" to "1s", so entry k reads 59 - k, and the
    // sixtieth is the caption that offers a new call.
    ASSERT_EQ(captions.size(), 60u);
    EXPECT_EQ(captions.front(), "59s");
    EXPECT_EQ(captions[58], "1s");
    EXPECT_EQ(captions.back(), "重新发送");
    EXPECT_TRUE(page->ButtonSendCode->isEnabled());

    // A wrong code: the service's message, the panel stays.
    Type(page->edtCode, "1x1y11");
    // The code box filters like the number box: x and y drop out, four digits stay.
    EXPECT_EQ(page->edtCode->text(), "1111");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(WaitNotice("验证码错误"));
    EXPECT_TRUE(page->IsVerifyPanelInFront());
    // The right code: verified, back on the settings panel; the next confirm binds the number.
    Type(page->edtCode, "2468");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(WaitNotice("验证码校验成功！"));
    EXPECT_FALSE(page->IsVerifyPanelInFront());
    EXPECT_EQ(form->ButtonConfirm->text(), "保存");
    // The panel is closed but nothing is bound yet. The number now counts as verified, so this
    // confirm sends the binding.
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    const auto bind = WaitFor(3110);
    ASSERT_TRUE(bind.has_value());
    EXPECT_EQ(bind->Param("useNormalTel"), "true");
    EXPECT_EQ(bind->Param("bindTel"), "13900001111");
    EXPECT_EQ(bind->Param("ringtone"), "0");
    EXPECT_TRUE(WaitNotice("绑定普通电话成功，请重新登录！"));
    // The agent's copy follows the service's success reply, which makes this the bound number for
    // the rest of the test.
    EXPECT_EQ(agent->CallCenterPerson.bindTel, "13900001111");

    // Another number needs its own check; the same bound number saves without one.
    page = OpenCallTab(form);
    Type(page->EditPhone, "13700000000");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_TRUE(page->IsVerifyPanelInFront());
    // On the verify panel this goes back to the settings and leaves the dialog open, so the next
    // number can be typed.
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    Type(page->EditPhone, "13900001111");
    const size_t binds = Count(3110);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    QTest::qWait(200);              // unchanged settings may send nothing: no sign of that to wait for
    EXPECT_EQ(Count(3110), binds);  // unchanged settings send nothing
}

// Confirm takes in all pages, so a number typed on the call tab still needs its check when another
// sheet is in front. The dialog then moves to the tab where the operator has to act.
TEST_F(CallCenterTest, ConfirmOnAnotherTabBringsTheCallTabForwardWhenItNeedsTheOperator) {
    std::unique_ptr<TOptionsForm> form;
    TPersonCallCenterSetFrame* page = OpenCallTab(form);
    Type(page->EditPhone, "13900001111");
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(form->CurrentTab(), 2);
    EXPECT_TRUE(page->IsVerifyPanelInFront());
    // Visible only if the tab itself came forward; the panel being in front within a hidden tab
    // would not be enough.
    EXPECT_TRUE(page->isVisible());
}

TEST_F(CallCenterTest, AlreadyVerifiedReplyCountsAndUnverifiedBindingIsRefused) {
    // The stand-in remembers a number verified earlier in this run.
    agent->ActionSendCCBindVerCode("1", "13600000000", "2468");
    // Waits until the code check for this number has reached the service, so that the dialog below
    // meets a number already verified there.
    ASSERT_TRUE(WaitFor(3108, "type", "1").has_value());
    QTest::qWait(100);  // its reply comes back with no sign of it while no window is open
    // Drops whatever the reply to that check reported, so the waits below see notices from the
    // dialog's own steps.
    notices.clear();

    std::unique_ptr<TOptionsForm> form;
    TPersonCallCenterSetFrame* page = OpenCallTab(form);
    Type(page->EditPhone, "13600000000");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(page->IsVerifyPanelInFront());
    QTest::mouseClick(page->ButtonSendCode, Qt::LeftButton);
    // The refusal says the number is verified already: that counts, whatever the notice.
    EXPECT_TRUE(WaitNotice("该号码已经认证，无需再次校验"));
    EXPECT_FALSE(page->IsVerifyPanelInFront());
    // The dialog keeps the verified number beside the flag, so the confirm that follows binds it
    // without a code having been typed.
    EXPECT_TRUE(form->IsPhoneVerified);
    EXPECT_EQ(form->VerifiedPhone, "13600000000");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(WaitNotice("绑定普通电话成功，请重新登录！"));

    // A binding the service refuses shows its reason; an empty number is refused at once.
    notices.clear();
    // Goes straight to the agent, because the dialog would ask for the voice check before sending
    // an unverified number.
    agent->ActionSendSetCCPersonConfig(true, "15000000000", "0");
    EXPECT_TRUE(WaitNotice("号码未经语音验证，不能绑定"));
    page = OpenCallTab(form);
    Type(page->EditPhone, "");
    EXPECT_EQ(page->EditPhone->text(), "请输入电话号码") << "the emptied box shows its hint";
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_EQ(notices.back(), "请输入电话号码！");
    EXPECT_TRUE(form->isVisible());
    // The IP phone needs no check: confirm sends the device change at once.
    QTest::mouseClick(page->RadioBtnIp, Qt::LeftButton);
    // The number box is hidden for the IP phone and still empty, but confirm no longer looks at
    // it.
    EXPECT_FALSE(page->PanelPhoneContent->isVisible());
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(WaitFor(3110, "useNormalTel", "false").has_value());
    EXPECT_TRUE(WaitNotice("修改接打设备成功，请重新登录！"));
}

// Lets the window settle, then checks its layout and takes a picture under the name in `state`.
// The checks are non-fatal, so one bad page doesn't keep the later ones from being looked at.
void LookAtPage(QWidget* window, const QString& state) {
    Quillmead::Vostrel::Test::Settle();  // the layout and paints the last step queued
    const QStringList faults = LayoutCheck::Check(window);
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty()) << state.toStdString();
}

TEST_F(CallCenterTest, PagesLayout) {
    // Rights for all the optional rows at once, so the layout is checked with the pages at their
    // fullest.
    Rights(true, {"142_1", "101_1", "149_9", "149_8"});
    grabs->takenElsewhere.insert({2, 'X'});
    std::unique_ptr<TOptionsForm> form;
    TPersonCallCenterSetFrame* page = OpenCallTab(form);
    LookAtPage(form.get(), "options-call-settings");
    Type(page->EditPhone, "13900001111");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    LookAtPage(form.get(), "options-call-verify");
    QTest::mouseClick(page->ButtonSendCode, Qt::LeftButton);
    ASSERT_TRUE(WaitNotice("发送验证码成功！"));
    LookAtPage(form.get(), "options-call-countdown");
    // Leaves the verify panel while the countdown is still running.
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    Type(page->EditPhone, "13800000000");  // the bound number: no check on confirm
    ClickSheet(form.get(), OptionsSheet::General);
    LookAtPage(form.get(), "options-general");
    ClickSheet(form.get(), OptionsSheet::Intelligence);
    LookAtPage(form.get(), "options-intelligent");
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    // With the default Ctrl this gives Ctrl+C, which shows the warning without any confirm.
    Choose(form->ShortcutKeySettingPage->ComboBoxSwitchChatKey, "C");
    LookAtPage(form.get(), "options-hotkeys-warning");
    Choose(form->ShortcutKeySettingPage->ComboBoxSwitchChatKey, "X");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    LookAtPage(form.get(), "options-hotkeys-refused");
    EXPECT_TRUE(form->ShortcutKeySettingPage->labelSwitchChat->isVisible());
    // The hot-key sheet is in front, not the verify panel, so cancel closes the dialog and drops
    // the refused choice.
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
    grabs->available = false;
    // The same dialog again: whether global hot keys are available has to be looked up on each
    // showing, not just when the dialog is built.
    form->show();
    ClickSheet(form.get(), OptionsSheet::HotKeys);
    LookAtPage(form.get(), "options-hotkeys-unavailable");
}

// The dialog's own shadows (top-level companions bound to it).
std::vector<TShadowForm*> ShadowsOf(const QWidget* dialog) {
    std::vector<TShadowForm*> out;
    // The list covers the whole application, so shadows of other windows turn up in it and are
    // told apart by their owner.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TShadowForm*>(w); s && s->Owner() == dialog) out.push_back(s);
    return out;
}

// Closing by the title bar has to work as a full cancel even from the verify panel, and showing
// the dialog again must neither keep the panel state nor create a second shadow.
TEST_F(CallCenterTest, TitleCloseDismissesFromTheVerifyPanelWithOneShadowLayout) {
    std::unique_ptr<TOptionsForm> form;
    TPersonCallCenterSetFrame* page = OpenCallTab(form);
    ASSERT_EQ(ShadowsOf(form.get()).size(), 1u);
    TShadowForm* shadow = ShadowsOf(form.get()).front();
    EXPECT_TRUE(shadow->isVisible());
    const int w = shadow->ShadowWidth;
    // The shadow is the dialog's frame grown by its width on each side. With a width of 10, a
    // frame at (100, 100) of 400 by 300 gives a shadow at (90, 90) of 420 by 320.
    EXPECT_EQ(shadow->geometry(), form->frameGeometry().adjusted(-w, -w, w, w));
    EXPECT_EQ(form->PopupTitleFrame1->LabelTitle->text(), "个人设置");

    Type(page->EditPhone, "13900001111");
    QTest::mouseClick(form->ButtonConfirm, Qt::LeftButton);
    ASSERT_TRUE(page->IsVerifyPanelInFront());
    LookAtPage(form.get(), "options-verify-with-title");

    // The title's close button leaves from the panel too: nothing sent or stored, shadow gone.
    const size_t sent = service.RecordedRequests().size();
    QTest::mouseClick(form->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    QTest::qWait(50);  // nothing may be sent: no sign of that to wait for
    EXPECT_EQ(service.RecordedRequests().size(), sent);
    EXPECT_EQ(agent->CallCenterPerson.bindTel, "13800000000");

    // Shown again: the settings panel with the stored number, the same single shadow, which
    // follows the dialog.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The count stays at one and `shadow` is still the same object, so the dialog reuses its
    // shadow instead of making one per showing.
    EXPECT_EQ(ShadowsOf(form.get()).size(), 1u);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(form->ButtonConfirm->text(), "保存");
    EXPECT_EQ(form->ButtonCancel->text(), "取消");
    QTest::mouseClick(form->LabelTabCallCenter, Qt::LeftButton);
    EXPECT_FALSE(page->IsVerifyPanelInFront());
    EXPECT_EQ(page->EditPhone->text(), "13800000000");
    const QPoint opened = form->pos();
    form->move(opened + QPoint(40, 30));
    // The shadow may trail the move, so its position is awaited rather than checked at once: the
    // frame's top left corner, less the shadow width both ways.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return shadow->pos() == form->frameGeometry().topLeft() - QPoint(w, w); }, 2000));
    // Back where it opened, inside the work area, which a dialog as high as it has no room in.
    form->move(opened);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return shadow->pos() == form->frameGeometry().topLeft() - QPoint(w, w); }, 2000));
    LookAtPage(form.get(), "options-shown-again");
}

}  // namespace
}  // namespace Quillmead::Vostrel
