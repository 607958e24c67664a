#pragma once
// What the frame tests share: the application, a signed-in operator's agent against the
// stand-in service (agent tests' world), the company's switches and the operator's rights as
// the login answer sets them, visitors filed in the buckets the title bar reads, a frozen server
// clock, and a recorder of the events the frames publish.

#include <gtest/gtest.h>

#include <QTest>
#include <initializer_list>
#include <string>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "agent/BusinessAgentTestAccess.h"
#include "forms/TestApp.h"
#include "model/VisitorManager.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"
#include "ui/LayoutCheck.h"

namespace mainframetest {

using namespace Quillmead::Vostrel;

inline std::string Faults(const QWidget* window) {
    return LayoutCheck::Check(window).join('\n').toStdString();
}

class MainFrameWorld : public agenttest::AgentServiceWorld {
protected:
    static constexpr int64_t kNow = 1'800'000'000'000;  // the frozen server clock, ms

    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        BusinessAgentTestAccess::SetTickSource(*agent, [] { return int64_t{0}; });
        agent->InitServerTimestamp(kNow);
        SetOperator(true, {});
    }
    void TearDown() override {
        VisitorManager::GetInstance()->Clear();
        agenttest::AgentServiceWorld::TearDown();
        AppConfigTestAccess::Reset();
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

    // A visitor in the state, filed in its bucket (the buckets are refilled in call order).
    Visitor* Person(const std::string& id, const std::string& name, int state, int64_t waitStart = 0) {
        Visitor* v = AddVisitor(id);
        v->contact.name = name;
        v->state = state;
        v->waitStartTime = waitStart;
        VisitorManager::GetInstance()->Add(v);
        return v;
    }

    // Processes the window system's events for a moment (shows, paints, pop-ups). A timed pause:
    // the callers that only let queued work run take Test::Settle, those that wait for a result
    // take Test::WaitUntil.
    static void Settle(int ms = 30) { QTest::qWait(ms); }
};

// The event ids the frames publish.
inline std::vector<int> PublishedIds() {
    return {MSG_ON_TITLEBAR_WAITFOR_CHAT_CLICK,
            MSG_ON_TITLEBAR_CHAT_WITH_ME_CLICK,
            MSG_ON_TITLEBAR_TRANSFER_CHAT_CLICK,
            MSG_ON_TITLEBAR_REFRESH_CLICK,
            MSG_ON_TITLEBAR_CLOSE_CLICK,
            MSG_ON_TITLEBAR_MAX_CLICK,
            MSG_ON_TITLEBAR_MIN_CLICK,
            MSG_ON_EXIT_APP,
            MSG_ON_OPTIMIZE_CLICK};
}

}  // namespace mainframetest
