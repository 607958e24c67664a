#pragma once
// A small stand-in for the business agent around visitor tests: two operators (the logged-in
// one and a colleague), the company switches, the dispatch loop on the test thread and a
// counter of bus events. The agent itself is built later; these are the slots it fills.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "model/ChatModelHooks.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorAgentHooks.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/MsgCenter.h"
#include "session/FunctionControl.h"
#include "session/ISessionAgent.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel::VisitorTesting {

class BusCounter : public IMsgBase {
public:
    explicit BusCounter(int msgId) : m_msgId(msgId) { CMsgCenter::GetInstance()->RegMsg(msgId, this); }
    ~BusCounter() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override { payloads.push_back(data); }
    std::vector<std::shared_ptr<CData>> payloads;

private:
    int m_msgId;
};

class VisitorTestWorld : public ISessionAgent {
public:
    VisitorTestWorld() : me("me"), colleague("colleague"), admin("admin") {
        admin.type = 5;
        me.name = "Me";
        colleague.name = "Colleague";
        admin.name = "Admin";
        dispatch_set_main_window(&loop);
        auto& hooks = GetChatModelHooks();
        hooks.GetLoggedInOperator = [this] { return &me; };
        hooks.GetOperatorByID = [this](const std::string& id) -> Operator* {
            for (Operator* op : {&me, &colleague, &admin}) {
                if (op->id == id) return op;
            }
            return nullptr;
        };
        SetSessionAgent(this);
    }
    ~VisitorTestWorld() override {
        SetSessionAgent(nullptr);
        GetChatModelHooks() = ChatModelHooks{};
        GetVisitorAgentHooks() = VisitorAgentHooks{};
        dispatch_set_main_window(nullptr);
    }

    // Switch of function code "133_1".
    void SetAssistantStateSwitch(bool on) {
        ctrl.ApplyCodes(on ? std::vector<std::string>{"133_1"} : std::vector<std::string>{}, {});
    }
    void ClearSwitches() { ctrl.switches = {}; }

    // A chat owned by `owner`, made the visitor's current chat or appended to its past chats.
    static VChatItems* GiveChat(Visitor& v, Operator* owner, bool current, const std::string& chatId = "c1") {
        auto* chat = new VChatItems;
        chat->mid = chatId;
        chat->SetOperator(owner);
        chat->SetVisitor(&v);
        if (current) {
            delete v.currentChat;
            v.currentChat = chat;
        } else {
            chat->endTime = 1;
            v.pastChats.push_back(chat);
        }
        return chat;
    }

    // ---- ISessionAgent
    void SetLoginServerTime(int64_t) override {}
    void SetApplicationKey(const std::string&) override {}
    void SetAiFeatures(const AiFeatureFlags&) override {}
    bool SetCallCenterAccountIfEmpty(const CC_LOGIN_INFO&) override { return false; }
    Operator* GetLoginOperator() override { return &me; }
    void InstallFunctionControl(std::unique_ptr<FunctionControl>) override {}
    FunctionControl* GetFunctionControl() override { return &ctrl; }
    void SetLoginRid(const std::string&) override {}
    void ChangeOperatorStatus(Operator*, int) override {}
    void ActionGetOperatorList() override {}
    void OnBadConnectionImpl() override {}
    void OnGoodConnectionImpl(const std::string&) override {}
    void FireReLoginTimes(int, int) override {}
    Listener& GetListener() override { return listener; }

    LocalMainLoop loop;
    Operator me;
    Operator colleague;
    Operator admin;
    FunctionControl ctrl;
    Listener listener;
};

}  // namespace Quillmead::Vostrel::VisitorTesting
