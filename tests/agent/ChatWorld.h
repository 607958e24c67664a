#pragma once
// The polling client in a conversation: a web visitor chatting with the signed-in operator
// (Alice, 12), a colleague signed in at the stand-in (Bob, 13) who acts through his own session,
// the file server for message pictures, and the chat notices the agent hands to the
// notification manager.

#include <httplib.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LoginHash.h"
#include "ServiceOptions.h"
#include "VisitorPollWorld.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "model/ChatItem.h"
#include "model/MsgItemBase.h"
#include "session/RandomIdManage.h"

namespace agenttest {

inline std::string Msg(int tp, const std::string& attributes, const std::string& content = "") {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attributes +
           (content.empty() ? "/>" : ">" + content + "</msg>");
}

template <class T>
T* PayloadOf(ChatItem* item) {
    return item ? dynamic_cast<T*>(item->payload.get()) : nullptr;
}

class ChatWorld : public VisitorPollWorld {
protected:
    void SetUp() override {
        VisitorPollWorld::SetUp();
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        // The process-wide random id of an earlier test names nothing at this service.
        CRandomIdMangage::GetInstance()->SetRandomId("");
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        testservice::Account bob;
        bob.companyId = "8001";
        bob.account = "bob";
        bob.operatorId = "13";
        bob.name = "Bob";
        service.AddAccount(bob, "bob-pass");
        bobSession = service.GetWorld().OpenSession(bob, 1);
        colleague = agent->AddOperator(std::make_shared<Operator>("13"));
        colleague->name = "Bob";
        agent->NotifyChat = [this](const NotifyChatParameter& n) { notices.push_back(n); };
        agent->NotifySystem = [this](const NotifySysParameter& n) { systemNotices.push_back(n); };
        // The session's start messages (operator list, statuses) first: they replace records.
        Deliver(std::vector<std::string>{});
    }
    void TearDown() override {
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agent->CurVisitor = nullptr;
        VisitorPollWorld::TearDown();
    }

    // A visitor of the stand-in's site, chatting with Alice through the client's poll.
    Visitor* ChattingVisitor(const std::string& vid, const std::string& name = "") {
        testservice::VisitorProfile profile;
        profile.id = vid;
        profile.name = name;
        EXPECT_TRUE(service.Visitors().Arrive(profile));
        EXPECT_TRUE(service.Visitors().StartChat(vid, "12", ""));
        Deliver(std::vector<std::string>{});
        Visitor* v = agent->VisitorMap.Find(vid);
        EXPECT_TRUE(v && v->currentChat) << vid;
        return v;
    }
    // A request as Bob, through his own session.
    std::string AsBob(int cmd, const std::string& query, const httplib::Params& form = {}) {
        httplib::Client client(testservice::kLoopbackHost, service.Port());
        const std::string path =
            "/OperatorServer?cmd=" + std::to_string(cmd) + query + "&HttpSession=" + bobSession;
        auto res = client.Post(path, form);
        return res ? res->body : std::string();
    }
    // What the stand-in queued for Bob's next poll.
    std::vector<std::string> BobsMessages() {
        auto polled = service.GetWorld().Sessions().Poll(bobSession, 0, 1000);
        return polled ? *polled : std::vector<std::string>{};
    }
    static bool AnyHolds(const std::vector<std::string>& all, const std::string& piece) {
        for (const std::string& s : all)
            if (s.find(piece) != std::string::npos) return true;
        return false;
    }
    static ChatItem* Last(VChatItems* chat) {
        return chat && !chat->items.empty() ? chat->items.back().get() : nullptr;
    }
    template <class T>
    T* Last(VChatItems* chat, size_t fromEnd = 0) {
        if (!chat || chat->items.size() <= fromEnd) return nullptr;
        return PayloadOf<T>(chat->items[chat->items.size() - 1 - fromEnd].get());
    }
    // Waits, pumping this thread's loop, until the condition holds.
    bool Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
        return loop.RunUntil(condition, timeout);
    }
    std::string LocalPicture(const std::string& name) {
        const auto path = programDir / name;
        std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(64, 'p');
        return path.string();
    }

    std::string bobSession;
    Operator* colleague = nullptr;
    std::vector<NotifyChatParameter> notices;
    std::vector<NotifySysParameter> systemNotices;
};

}  // namespace agenttest
