#pragma once
// What the agent's request, cache and history tests share: a running stand-in service with one
// signed-in operator (the session cookie set as the login would set it), a business agent on
// the test thread's local loop, a temporary program folder for the cache files, and helpers to
// wait for the service's requests and to pump replies.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AgentCommandsHistory.h"
#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "TempDir.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/MsgCenter.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/RandomIdManage.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

namespace agenttest {

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string DataFile(const std::string& name) {
    return ReadText(std::string(VOSTREL_TEST_DATA) + "/agent/" + name);
}

// Records the payloads of bus events.
class Events : public IMsgBase {
public:
    explicit Events(std::vector<int> ids) : m_ids(std::move(ids)) {
        for (int id : m_ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Events() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override { got.push_back(data); }
    size_t Count(int id) const {
        size_t n = 0;
        for (auto& d : got) n += d->GetMsgId() == id;
        return n;
    }
    std::vector<std::shared_ptr<CData>> got;

private:
    std::vector<int> m_ids;
};

class AgentServiceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch_set_main_window(&loop);
        programDir = MakeTempDir("vostrel_agent_");
        FileUtil::SetProgramDirOverride(programDir.string());

        SessionContext& ctx = SessionContext::GetInstance();
        SessionContextTestAccess::Reset();
        service.SetCompany("8001", "Acme");
        testservice::Account me;
        me.companyId = "8001";
        me.account = "alice";
        me.operatorId = "12";
        me.name = "Alice";
        service.AddAccount(me, "alice-pass");
        ASSERT_TRUE(service.Start()) << service.LastError();
        ctx.SetConfiguredServers({service.BaseUrl()});
        ctx.SetCompanyId("8001");
        FastServerDetectorTestAccess::Reset();
        TFastServerDetector::GetInstance()->Install();
        TFastServerDetector::GetInstance()->SetFastServerUrl(service.BaseUrl());

        sessionId = service.GetWorld().OpenSession(me, 1);
        // Requests to the command domain carry the session's application key, as after login.
        TFastServerDetector::GetInstance()->SetCmdDomains(
            "", service.GetWorld().Sessions().Find(sessionId)->appKey);
        ctx.SetSessionId(sessionId);
        ctx.SetCurrentOperatorId("12");
        Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie(sessionId);
        // A random id cached by an earlier test belongs to another service's ledger.
        CRandomIdMangage::GetInstance()->SetRandomId("");

        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->LoginOperator->id = "12";
        agent->LoginOperator->name = "Alice";
        agent->SessionID = sessionId;
        agent->LoginRid = "1";
        testservice::AgentHistoryStore::Instance().Clear();
    }

    void TearDown() override {
        loop.ProcessPending();
        TFastServerDetector::GetInstance()->StopProbes();
        service.Stop();
        // Replies still queued run (and free their commands) before the agent goes.
        loop.RunUntil([] { return false; }, 50ms);
        // Work still on the pools (uploads, downloads, cache writes) ends before the agent and
        // the program folder go.
        DispatchTestAccess::RestartQueues();
        loop.ProcessPending();
        g_BusinessAgent = nullptr;
        agent.reset();
        dispatch_set_main_window(nullptr);
        FileUtil::SetProgramDirOverride("");
        // Chinese again as the plain program folder has it, not from the copied packs.
        if (m_packCopied) AppLanguage::GetInstance()->LoadLanguage("zh");
        std::error_code ec;
        std::filesystem::remove_all(programDir, ec);
        testservice::AgentHistoryStore::Instance().Clear();
    }

    // The shipped language pack of the code in the program folder, for a test to load (the
    // test's end loads Chinese again); returns its path there, which a test may rewrite.
    std::filesystem::path CopyPack(const std::string& code) {
        std::filesystem::create_directories(programDir / "Language");
        const std::filesystem::path pack = programDir / "Language" / (code + ".ini");
        std::filesystem::copy_file(std::string(VOSTREL_SOURCE_DIR) + "/data/Language/" + code + ".ini", pack,
                                   std::filesystem::copy_options::overwrite_existing);
        m_packCopied = true;
        return pack;
    }

    Visitor* AddVisitor(const std::string& id, const std::string& channel = "web") {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->channelType = channel;
        return v;
    }
    VChatItems* OpenChat(Visitor* v, Operator* owner, const std::string& mid) {
        auto* chat = new VChatItems();
        chat->mid = mid;
        chat->SetVisitor(v);
        chat->SetOperator(owner);
        v->currentChat = chat;
        return chat;
    }

    // Waits for a request of the command (from the given request index on), pumping this
    // thread's loop meanwhile (workers may ask it things), then lets the reply step run.
    std::optional<testservice::RecordedRequest> AwaitCommand(int cmd, size_t from = 0) {
        std::optional<testservice::RecordedRequest> found;
        loop.RunUntil(
            [&] {
                auto all = service.RecordedRequests();
                for (size_t i = from; i < all.size(); ++i)
                    if (all[i].cmd == cmd) {
                        found = all[i];
                        return true;
                    }
                return false;
            },
            5s);
        // The reply is posted to this thread after the answer arrived.
        loop.RunUntil([] { return false; }, 150ms);
        return found;
    }

    LocalMainLoop loop;
    testservice::TestService service;
    std::unique_ptr<BusinessAgent> agent;
    std::filesystem::path programDir;
    std::string sessionId;

private:
    bool m_packCopied = false;
};

}  // namespace agenttest
