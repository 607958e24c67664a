/*
 * Gives the chat model its lookups, clock and message ids through one process-wide table of
 * replaceable functions. Each wrapper reads its slot at the time of the call, so filling or
 * emptying a slot takes effect with the next call.
 */
#include "model/ChatModelHooks.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace Quillmead::Vostrel {

ChatModelHooks& GetChatModelHooks() {
    static ChatModelHooks hooks;
    return hooks;
}

Operator* ModelLoggedInOperator() {
    // An empty std::function throws when called, hence the test before each use of a slot.
    auto& h = GetChatModelHooks();
    return h.GetLoggedInOperator ? h.GetLoggedInOperator() : nullptr;
}

Operator* ModelOperatorByID(const std::string& operatorId) {
    auto& h = GetChatModelHooks();
    return h.GetOperatorByID ? h.GetOperatorByID(operatorId) : nullptr;
}

Visitor* ModelVisitorByID(const std::string& visitorId) {
    auto& h = GetChatModelHooks();
    return h.GetVisitorByID ? h.GetVisitorByID(visitorId) : nullptr;
}

Visitor* ModelCurVisitor() {
    auto& h = GetChatModelHooks();
    return h.GetCurVisitor ? h.GetCurVisitor() : nullptr;
}

int64_t ModelServerTimestamp() {
    auto& h = GetChatModelHooks();
    if (h.GetServerTimestamp) return h.GetServerTimestamp();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ModelGenerateMessageID() {
    auto& h = GetChatModelHooks();
    // The local id joins the time in ms and a counter kept to three digits: counter 7 gives 007,
    // 1234 gives 234.
    if (h.GenerateMessageID) return h.GenerateMessageID();
    // Before the agent exists: still unique within the process.
    static std::atomic<unsigned> counter{0};
    char buf[64];
    std::snprintf(buf, sizeof buf, "M_local_%lld_%.3u", static_cast<long long>(ModelServerTimestamp()),
                  counter.fetch_add(1) % 1000);
    return buf;
}

std::string ModelSkillGroupName(const std::string& skillGroupId) {
    auto& h = GetChatModelHooks();
    return h.GetSkillGroupName ? h.GetSkillGroupName(skillGroupId) : std::string();
}

}  // namespace Quillmead::Vostrel
