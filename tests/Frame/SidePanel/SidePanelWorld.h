#pragma once
// What the side-panel tests share: the page tests' application (browser engine, dispatch
// runner) and the stand-in serving the side pages, one signed-in operator with a business agent
// against it, visitors in the agent, the company's page switches and the operator's rights, and
// waits for the stand-in's record of what a page or the agent sent.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppStartPointer.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"
#include "session/RandomIdManage.h"
#include "session/SessionContext.h"
#include "ui/LayoutCheck.h"

namespace sidepaneltest {

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;

// Runs the tasks handed to the main thread on the Qt event loop (the window layer's runner lives
// above the panes).
class QueuedMainTarget : public QObject, public IMainDispatchTarget {
public:
    bool IsMainThread() const override { return QThread::currentThread() == thread(); }
    bool Post(Task task) override {
        return QMetaObject::invokeMethod(
            this, [task = std::move(task)]() mutable { task(); }, Qt::QueuedConnection);
    }
};

// The application with the browser engine set up as the program does it, once per process.
inline QApplication& SideApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    static int argc = 1;
    static char name[] = "test_panes";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    NoteAppStartPointer(app);
    InitBrowserEngine("NewCef/Cache_test");
    return *app;
}

// The main thread's runner of the side-panel tests, whichever test made the application.
inline QueuedMainTarget& SideMainTarget() {
    static QueuedMainTarget target;
    return target;
}

// The stand-in with the repository's pages; its address counts as the service's.
inline testservice::TestService& SideService() {
    SideApp();
    static std::unique_ptr<testservice::TestService> service = [] {
        testservice::TestServiceOptions options;
        options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        auto s = std::make_unique<testservice::TestService>(options);
        s->Start();
        return s;
    }();
    return *service;
}

class SidePanelWorld : public ::testing::Test {
protected:
    void SetUp() override {
        SideApp();
        // Earlier tests of the program may have emptied the runner and the program folder.
        dispatch_set_main_window(&SideMainTarget());
        DispatchTestAccess::RestartQueues();
        programDir = MakeTempDir("vostrel_side_");
        FileUtil::SetProgramDirOverride(programDir.string());
        AppConfigTestAccess::Reset();
        service = &SideService();
        SessionContext& ctx = SessionContext::GetInstance();
        service->SetCompany("8001", "Acme");
        testservice::Account me;
        me.companyId = "8001";
        me.account = "alice";
        me.operatorId = "12";
        me.name = "Alice";
        service->AddAccount(me, "alice-pass");
        ctx.SetConfiguredServers({service->BaseUrl()});
        ctx.SetCompanyId("8001");
        FastServerDetectorTestAccess::Reset();
        TFastServerDetector::GetInstance()->Install();
        TFastServerDetector::GetInstance()->SetFastServerUrl(service->BaseUrl());
        sessionId = service->GetWorld().OpenSession(me, 1);
        TFastServerDetector::GetInstance()->SetCmdDomains(
            "", service->GetWorld().Sessions().Find(sessionId)->appKey);
        ctx.SetSessionId(sessionId);
        ctx.SetCurrentOperatorId("12");
        Quillmead::Net::HttpRequestFactory::AllowRequests();
        Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie(sessionId);
        CRandomIdMangage::GetInstance()->SetRandomId("");

        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->LoginOperator->id = "12";
        agent->LoginOperator->name = "Alice";
        agent->SessionID = sessionId;
        agent->LoginRid = "1";
        SetOperator(true, {});
        service->ClearRecordedRequests();
        service->ClearCannedAnswers();
        TVisitorChatOperationUpFrame::SetCompanyPageSwitches(false, false);
    }

    void TearDown() override {
        panel.reset();
        Quillmead::Vostrel::Test::Settle();
        g_BusinessAgent = nullptr;
        agent.reset();
        TVisitorChatOperationUpFrame::SetCompanyPageSwitches(false, false);
        service->ClearCannedAnswers();
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
        dispatch_set_main_window(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(programDir, ec);
    }

    // The login answer's function codes ("fun") and page keys ("nav").
    void SetSwitches(const std::vector<std::string>& fun, const std::vector<std::string>& nav) {
        auto record = std::make_unique<FunctionControl>();
        record->ApplyCodes(fun, nav);
        agent->InstallFunctionControl(std::move(record));
    }
    void SetOperator(bool admin, const std::vector<std::string>& rightCodes) {
        agent->LoginOperator->type = admin ? 5 : 4;
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, rightCodes);
    }

    Visitor* AddVisitor(const std::string& id, const std::string& channel = "web", int state = 2) {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->channelType = channel;
        v->state = state;
        v->userId = "user-" + id;
        return v;
    }
    // Selects the visitor as the main window does: the agent's current visitor, then the
    // panel's events.
    void Select(Visitor* v) {
        agent->CurVisitor = v;
        for (int id : {MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_ACTIVITY_AREA, MSG_ON_CUR_TRACING_LIST_CHANGED,
                       MSG_ON_CLIENT_INFO_MSG})
            CMsgCenter::GetInstance()->SendMsg(id, std::make_shared<CData>(id));
    }

    void MakePanel(int width = 520, int height = 560) {
        panel = std::make_unique<TVisitorChatOperationUpFrame>();
        panel->resize(width, height);
        LayoutCheck::PartShownAlone(panel.get());  // a part of the main window
        panel->show();
        (void)QTest::qWaitForWindowExposed(panel.get());
        Quillmead::Vostrel::Test::Settle();
    }
    // Clicks the tab of the key as the operator does.
    void ClickTab(int key) {
        TCTabSheet* sheet = panel->FindTab(key);
        ASSERT_TRUE(sheet) << key;
        QTest::mouseClick(sheet->Tab, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    // The captions of the tabs the operator sees, in order.
    std::vector<std::string> VisibleTabs() const {
        std::vector<std::string> out;
        for (TCTabSheet* s : panel->m_cpcVisitorActivity->Pages)
            if (s->TabVisible()) out.push_back(s->GetFullCaption().toStdString());
        return out;
    }

    // A report of a side page ("/sidepanel/seen?what=...") that matches.
    std::optional<testservice::RecordedRequest> WaitSeen(const std::string& what, const std::string& key = "",
                                                         const std::string& value = "", int ms = 20000) {
        std::optional<testservice::RecordedRequest> found;
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                for (const auto& r : service->RecordedRequests())
                    if (r.path == "/sidepanel/seen" && r.Param("what") == what &&
                        (key.empty() || r.Param(key) == value)) {
                        found = r;
                        return true;
                    }
                return false;
            },
            ms);
        return found;
    }
    std::vector<testservice::RecordedRequest> Seen(const std::string& what) const {
        std::vector<testservice::RecordedRequest> out;
        for (const auto& r : service->RecordedRequests())
            if (r.path == "/sidepanel/seen" && r.Param("what") == what) out.push_back(r);
        return out;
    }
    std::vector<testservice::RecordedRequest> Commands(int cmd) const {
        std::vector<testservice::RecordedRequest> out;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }

    static std::string Faults(const QWidget* window) {
        return LayoutCheck::Check(window).join('\n').toStdString();
    }

    testservice::TestService* service = nullptr;
    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TVisitorChatOperationUpFrame> panel;
    std::filesystem::path programDir;
    std::string sessionId;
};

}  // namespace sidepaneltest
