#pragma once
// What the agent's up-commands ask of the business agent in their reply steps, in one place:
// the commands of this folder reach the agent only through these functions. User-interface
// thread only, unless a function says otherwise.

#include <cstdint>
#include <memory>
#include <string>

class Listener;

namespace Quillmead::Vostrel {

class Visitor;
class VChatItems;
class ChatItems;
class XvUpMessage;
class Operator;
class OChatItems;
class PictureSendOrder;
struct OpChatID;

namespace AgentReplies {

Visitor* FindVisitor(const std::string& visitorId);
Visitor* FindVisitorByIM(const std::string& im);
// BusinessAgent::ChangeVisitorState back to the visitor's previous state.
void RestorePreviousState(Visitor* visitor);
// The agent's event posters (a stateless stand-in before the agent exists).
Listener& GetListener();
// Any thread: asks the user-interface thread (sent form) whether the visitor is gone.
bool IsVisitorOffLineFromWorker(const std::string& visitorIdOrIm);
// BusinessAgent::SetMsgSendState without a file command.
void SetMsgSendState(ChatItems* chat, const std::string& chatMsgId, XvUpMessage* msgCmd, int code, int state);
// BusinessAgent::RestoreHistory.
std::string RestoreHistory(Visitor* visitor, const std::string& answer, const std::string& formatType);
// The agent's history slots: kind 0 the first, 2 the second.
void FireGetHistoryMessageDone(int replyKind, const std::string& visitorId, const std::string& replyTarget,
                               const std::string& chatId);
void FireAutoSearchCmdDone(bool ok);
void ActionGetThisEmotionIsNew(bool flag);
// Whether the program is logging out (no more sends).
bool IsLoggedOut();
// Sets the send state of the item with that chat message id in the visitor's chats and tells
// the chat pane (MSG_ON_CHANGE_MSG_STATUS); false when no item has that id.
bool UpdateItemStatus(Visitor* visitor, const std::string& chatMsgId, int status);
// Operators and their chats.
Operator* FindOperator(const std::string& operatorId);
Operator* LoginOperator();
void ChangeOperatorStatus(Operator* op, int status);
void ChangeVisitorState(Visitor* visitor, int state);
// The operator chat of the key, created when missing; null without an agent.
OChatItems* OpChat(const OpChatID& key);
// The monitored-operator set of the agent.
void ForgetMonitoredOperator(const std::string& operatorId);
// Any thread: the service's clock.
void SyncServerTimestamp(int64_t serverMs);
// The reply text of the waiting-call count.
void SetWaitForCallCount(const std::string& reply);

// ---- Chat messages ----
// The agent's order of the visitors' chat content on its way to the message queue (a
// process-wide one while there is no agent).
std::shared_ptr<PictureSendOrder> PictureSends();

// Notice box (kind 3) with the caption of text 10044, posted to run after the caller.
void ShowNotice(const std::string& text);

}  // namespace AgentReplies

}  // namespace Quillmead::Vostrel
