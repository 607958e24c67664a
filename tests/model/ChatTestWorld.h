#pragma once
// The business agent's side of the chat model for tests: three operators (the logged-in one,
// a colleague, an administrator), a settable server clock, a current visitor, a skill-group
// table, and the dispatch loop on the test thread.

#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/PageJson.h"
#include "model/ChatModelHooks.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/MsgCenter.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel::ChatTesting {

// True when text is one JSON value as strictly as the pages need it (PageJson::Parse); the
// parsed value goes to out.
inline bool ParseJson(const std::string& text, Json::Value* out = nullptr) {
    return PageJson::Parse(text, out);
}

class EventCounter : public IMsgBase {
public:
    explicit EventCounter(int msgId) { CMsgCenter::GetInstance()->RegMsg(msgId, this); }
    ~EventCounter() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>&) override { ++count; }
    int count = 0;
};

class ChatWorld : public ::testing::Test {
protected:
    ChatWorld() : me("me"), colleague("colleague"), admin("admin") {
        me.name = "Me";
        colleague.name = "Colleague";
        admin.name = "Admin";
        admin.type = 5;
        dispatch_set_main_window(&loop);
        auto& h = GetChatModelHooks();
        h.GetLoggedInOperator = [this] { return loggedIn; };
        h.GetOperatorByID = [this](const std::string& id) -> Operator* {
            for (Operator* op : {&me, &colleague, &admin})
                if (op->id == id) return op;
            return nullptr;
        };
        h.GetVisitorByID = [this](const std::string& id) -> Visitor* {
            auto it = visitors.find(id);
            return it == visitors.end() ? nullptr : it->second.get();
        };
        h.GetCurVisitor = [this] { return current; };
        h.GetServerTimestamp = [this] { return now; };
        h.GenerateMessageID = [this] { return "M_gen_" + std::to_string(++generated); };
        h.GetSkillGroupName = [this](const std::string& id) {
            auto it = skillGroups.find(id);
            return it == skillGroups.end() ? std::string() : it->second;
        };
    }
    ~ChatWorld() override {
        GetChatModelHooks() = ChatModelHooks{};
        dispatch_set_main_window(nullptr);
    }

    Visitor* AddVisitor(const std::string& id) {
        auto& v = visitors[id];
        v = std::make_unique<Visitor>(id);
        return v.get();
    }

    LocalMainLoop loop;
    Operator me;
    Operator colleague;
    Operator admin;
    Operator* loggedIn = &me;
    std::map<std::string, std::unique_ptr<Visitor>> visitors;
    Visitor* current = nullptr;
    int64_t now = 1700000000000;  // 2023-11-14 22:13:20 UTC
    int generated = 0;
    std::map<std::string, std::string> skillGroups;
};

}  // namespace Quillmead::Vostrel::ChatTesting
