#pragma once
// What the transcript tests share: one application with the browser engine set up as the
// program does it, a signed-in operator's agent against the stand-in (which serves the
// chat-record page), visitors with chats, the frame shown on screen, and helpers that pump the
// agent's loop while they wait for the page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <string>

#include "AppStartPointer.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "SliceWait.h"
#include "agent/AgentServiceWorld.h"
#include "agent/BusinessAgentTestAccess.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel::chatdisplaytest {

// Reuses an application that already exists, since a process can have only one. The argument
// variables are static because QApplication keeps references to them, and the application itself
// is never deleted.
inline QApplication& App() {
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

class ChatDisplayWorld : public agenttest::AgentServiceWorld {
protected:
    static constexpr int64_t kNow = 1'800'000'000'000;  // the frozen server clock, ms

    void SetUp() override {
        App();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        service.GetWorld().UpdateConfig(
            [](testservice::ServiceConfig& c) { c.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages"; });
        // With ticks fixed at zero, the server time set on the next line stays at kNow, so message
        // ages in tests are exact.
        BusinessAgentTestAccess::SetTickSource(*agent, [] { return int64_t{0}; });
        agent->InitServerTimestamp(kNow);
        agent->LoginOperator->type = OperatorType::Administrator;
    }
    void TearDown() override {
        // The frame goes first, and the short pump lets its deferred clean-up run while the agent
        // and its loop still exist.
        frame.reset();
        Pump(50);
        agent->CurVisitor = nullptr;
        agenttest::AgentServiceWorld::TearDown();
        AppConfigTestAccess::Reset();
    }

    // Runs the window system's and the agent loop's events until the condition holds.
    bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    void Pump(int ms) {
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                // Never satisfied, so the wait lasts its full time while events keep running.
                return false;
            },
            ms);
    }

    // The frame on screen with the chat-record page loaded and rendered once.
    void ShowFrame(QSize size = QSize(720, 520)) {
        frame = std::make_unique<TVisitorChatDisplayFrame>();
        frame->resize(size);
        frame->show();
        frame->LoadVisitorBrowserUrl();
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on
        // without a loaded page.
        ASSERT_TRUE(WaitFor([&] { return frame->CountedLoads() >= 1; }))
            << "the chat-record page did not load";
        ASSERT_TRUE(WaitFor([&] { return Eval("typeof window.chatRecordState").toString() == "object"; }));
        // The load's own render has reached the page.
        WaitFor([&] { return Eval("window.chatRecordState.renders").toInt() >= 1 || !agent->CurVisitor; },
                3000);
    }

    QVariant Eval(const QString& script, int ms = 5000) {
        // Shared with the callback, which may run after a timeout has ended this call. In that
        // case the result is an invalid QVariant, which reads as 0, false or an empty string.
        auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
        frame->chrmChatDisplay->chromium()->runJavaScript(script, [answer](const QVariant& v) {
            answer->first = true;
            answer->second = v;
        });
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return answer->first;
            },
            ms);
        return answer->second;
    }
    int Items() { return Eval("document.querySelectorAll('#records .chatItem').length").toInt(); }

    // Installs a new record with only these codes, so a second call replaces the first.
    void SetSwitches(const std::vector<std::string>& fun, const std::vector<std::string>& nav = {}) {
        auto record = std::make_unique<FunctionControl>();
        record->ApplyCodes(fun, nav);
        agent->InstallFunctionControl(std::move(record));
    }
    void SetRights(bool admin, const std::vector<std::string>& codes) {
        agent->LoginOperator->type = admin ? OperatorType::Administrator : OperatorType::Ordinary;
        // Cleared first, so that only the given codes are in force.
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, codes);
    }

    // A web visitor chatting with the signed-in operator, made current.
    Visitor* Chatting(const std::string& id = "v1", int state = VisitorState::Chatting) {
        Visitor* v = AddVisitor(id);
        v->state = state;
        v->contact.name = "Visitor " + id;
        // The chat's id is always "mid-" plus the visitor's id, and tests rely on this when they
        // name a chat.
        OpenChat(v, agent->LoginOperator.get(), "mid-" + id);
        agent->CurVisitor = v;
        return v;
    }
    ChatItem* Say(VChatItems* chat, int authorKind, const std::string& msgId, const std::string& html,
                  const std::string& authorId = "", int status = 1, int64_t time = kNow) {
        SendInfo info;
        info.authorKind = authorKind;
        // Without an author id, an operator's message is from "12" and any other from "v1", so
        // messages of another visitor have to pass theirs.
        info.authorId = authorId.empty() ? (authorKind == ChatAuthor::Operator ? "12" : "v1") : authorId;
        info.chatMsgId = msgId;
        info.time = time;
        info.status = status;
        info.authorName = authorKind == ChatAuthor::Operator ? "Alice" : "Visitor";
        return chat->AddTextItem(info, html, "", "", "", "");
    }

    // Null until ShowFrame has run. Eval and Items use it unchecked, so they must come after that.
    std::unique_ptr<TVisitorChatDisplayFrame> frame;
};

}  // namespace Quillmead::Vostrel::chatdisplaytest
