#include "XvUpCommand/AgentReplies.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "XvUpCommand/Knowledge/PictureSendOrder.h"
#include "agent/BusinessAgent.h"
#include "model/ChatModelHooks.h"
#include "model/ModelCommon.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/ISessionAgent.h"
#include "session/SessionContext.h"
#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel::AgentReplies {

namespace {
const char* kPosition = "XvUpCommand/AgentReplies.cpp Line 1 AgentReplies";

// The process's agent: the global one, else the session agent the agent registered itself as.
BusinessAgent* Agent() {
    return g_BusinessAgent ? g_BusinessAgent : dynamic_cast<BusinessAgent*>(GetSessionAgent());
}
}  // namespace

Visitor* FindVisitor(const std::string& visitorId) {
    return Agent() ? Agent()->GetVisitorByID(visitorId) : ModelVisitorByID(visitorId);
}

Visitor* FindVisitorByIM(const std::string& im) {
    return Agent() ? Agent()->GetVisitorByIM(im) : nullptr;
}

void RestorePreviousState(Visitor* visitor) {
    if (!visitor) return;
    if (Agent())
        Agent()->ChangeVisitorState(visitor, visitor->prevState);
    else
        visitor->SetState(visitor->prevState);
}

Listener& GetListener() {
    static Listener standIn;
    return Agent() ? Agent()->GetListener() : standIn;
}

bool IsVisitorOffLineFromWorker(const std::string& visitorIdOrIm) {
    if (visitorIdOrIm.empty()) return true;
    auto result = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The visitors belong to the user-interface thread: the check runs there.
    dispatch_main(
        [result, done, visitorIdOrIm] {
            *result = Agent() ? Agent()->IsVisitorOffLine(visitorIdOrIm) : true;
            *done = true;
        },
        std::string(kPosition) + "::IsVisitorOffLineFromWorker", false);
    // A check that could not run (program stopping, time-out) counts as offline: nothing is sent.
    return !*done || *result;
}

void SetMsgSendState(ChatItems* chat, const std::string& chatMsgId, XvUpMessage* msgCmd, int code,
                     int state) {
    if (!Agent()) {
        delete msgCmd;
        return;
    }
    // The agent keeps the command as the item's resend copy (or frees it when no item matches).
    Agent()->SetMsgSendState(chat, chatMsgId, nullptr, msgCmd, code, state);
}

std::string RestoreHistory(Visitor* visitor, const std::string& answer, const std::string& formatType) {
    if (!Agent()) return "0";
    std::string chatId = "0";
    Agent()->RestoreHistory(visitor, answer, formatType, chatId);
    return chatId;
}

void FireGetHistoryMessageDone(int replyKind, const std::string& visitorId, const std::string& replyTarget,
                               const std::string& chatId) {
    if (!Agent()) return;
    if (replyKind == AgentSlots::kHistoryForEvaluation)
        Agent()->OnEvaluationHistoryDone(visitorId, replyTarget, chatId);
    if (replyKind == AgentSlots::kHistoryForWorkOrder)
        Agent()->OnWorkOrderHistoryDone(visitorId, replyTarget, chatId);
}

void FireAutoSearchCmdDone(bool ok) {
    if (Agent()) Agent()->FireAutoSearchCmdDone(ok);
}

void ActionGetThisEmotionIsNew(bool flag) {
    if (Agent()) Agent()->ActionGetThisEmotionIsNew(flag);
}

bool IsLoggedOut() {
    return (Agent() && Agent()->IsLogout.load()) || SessionContext::GetInstance().IsLoggedOut();
}

bool UpdateItemStatus(Visitor* visitor, const std::string& chatMsgId, int status) {
    if (!visitor) return false;
    auto mark = [&](VChatItems* chat) -> bool {
        if (!chat) return false;
        for (auto& item : chat->items) {
            if (item && item->chatMsgId == chatMsgId) {
                item->status = status;
                return true;
            }
        }
        return false;
    };
    bool found = mark(visitor->currentChat);
    for (VChatItems* chat : visitor->pastChats)
        if (!found) found = mark(chat);
    if (!found) return false;
    Listener& listener = GetListener();
    dispatch_main([&listener, chatMsgId, status,
                   visitor] { listener.OnChangeMsgStatus(chatMsgId, status, 0, visitor, 0); },
                  std::string(kPosition) + "::UpdateItemStatus", false);
    return true;
}

Operator* FindOperator(const std::string& operatorId) {
    return Agent() ? Agent()->GetOperatorByID(operatorId) : nullptr;
}

Operator* LoginOperator() {
    return Agent() ? Agent()->GetLoginOperator() : nullptr;
}

void ChangeOperatorStatus(Operator* op, int status) {
    if (Agent()) Agent()->ChangeOperatorStatus(op, status);
}

void ChangeVisitorState(Visitor* visitor, int state) {
    if (Agent()) Agent()->ChangeVisitorState(visitor, state);
}

OChatItems* OpChat(const OpChatID& key) {
    return Agent() ? Agent()->GetOpChatItems(key) : nullptr;
}

void ForgetMonitoredOperator(const std::string& operatorId) {
    if (Agent()) Agent()->MonitoredOperators.erase(operatorId);
}

void SyncServerTimestamp(int64_t serverMs) {
    if (Agent()) Agent()->SyncServerTimestamp(serverMs);
}

void SetWaitForCallCount(const std::string& reply) {
    if (Agent()) Agent()->SetWaitForCallCount(reply);
}

void ShowNotice(const std::string& text) {
    // Posted: reply steps never wait in a message box's loop while later replies and server
    // messages are due.
    dispatch_main(
        [text] {
            const std::string caption = ModelCommon::StringText("10044", "Vostrel通知");
            if (Agent() && Agent()->ShowMessageBox)
                Agent()->ShowMessageBox(text, caption, BusinessAgent::kBoxNotice);
            else
                LOG_INFO(caption, text);
        },
        std::string(kPosition) + "::ShowNotice", true);
}

// ---- Chat messages ----

std::shared_ptr<PictureSendOrder> PictureSends() {
    static std::mutex lock;
    static std::shared_ptr<PictureSendOrder> fallback;
    std::lock_guard<std::mutex> g(lock);
    std::shared_ptr<PictureSendOrder>& order = Agent() ? Agent()->PictureSends : fallback;
    if (!order) order = std::make_shared<PictureSendOrder>();
    return order;
}

}  // namespace Quillmead::Vostrel::AgentReplies
