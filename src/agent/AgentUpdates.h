#pragma once
// The changes server messages apply to the business agent's model: visitor and operator
// states, the grid redraw queue, channel and history records, monitoring and the edits of
// operators, departments and skill groups. The agent implements it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Quillmead::Vostrel {

class Visitor;
class Operator;
class VChatItems;
class ChatItem;
class ChatItems;
class HistoryMsgContent;
class WeChatWaitForAcceptInfo;
class IAContent;
class MonitorMsg;
class OperatorEditInfo;
class SkillEditInfo;
class GroupEditInfo;
class AutoMonitor;
class OperatorSkillItem;
class XvUpMessage;

}  // namespace Quillmead::Vostrel

class SendFileToFileServer;
struct ST_IM_ACK_MSG_PARAM;

namespace Quillmead::Vostrel {

class AgentUpdates {
public:
    // keepInput: the visitor keeps the operator's unsent input even on state 16.
    virtual void ChangeVisitorState(Visitor* visitor, int state, bool keepInput = false) = 0;
    virtual void ChangeOperatorStatus(Operator* op, int status) = 0;
    virtual void AddVidToUpdateGridList(const std::string& vid, int state) = 0;
    // The visitor's grid row is already queued for a redraw.
    virtual bool IsGridUpdateQueued(const std::string& vid) const = 0;
    // Queues the visitor's grid row for a redraw, whatever its state.
    virtual void QueueGridRowRedraw(const std::string& vid) = 0;
    // The skill groups, by group id.
    virtual std::map<std::string, OperatorSkillItem>& SkillGroups() = 0;
    // Adds the operator to the skill group, creating the group under its id when missing.
    virtual void AddToSkillGroup(const std::string& groupId, const std::string& operatorId) = 0;
    // Stores the operator under its id; returns the stored record.
    virtual Operator* AddOperator(std::shared_ptr<Operator> op) = 0;
    virtual void ChangeVisitorWhenOperatorOff(Operator* op, int64_t leaveTime) = 0;
    virtual void SetVisitorImTypeInfo(Visitor* visitor, const std::string& imTypeName,
                                      const std::string& imPicUrl) = 0;
    virtual void SetWeChatUserInfo(Visitor* visitor, const WeChatWaitForAcceptInfo* message) = 0;
    virtual bool ClearChatItemMarks(VChatItems* chat) = 0;
    // A channel's delivery result of an operator's message; the visitor, or null.
    virtual Visitor* ApplyImAck(const ::ST_IM_ACK_MSG_PARAM& ack) = 0;
    // Keeps both commands of the item for a resend (taking them over); see BusinessAgent.
    virtual bool SetMsgSendState(ChatItems* chat, const std::string& chatMsgId, SendFileToFileServer* fileCmd,
                                 XvUpMessage* msgCmd, int cmdCode, int state) = 0;
    virtual std::unique_ptr<ChatItem> TransToChating(Visitor* visitor, const HistoryMsgContent* record) = 0;
    virtual std::string WrapVisitorMsgToHtml(const std::string& text) = 0;
    virtual void SyncServerTimestamp(int64_t serverMs) = 0;

    virtual void AskJoinInvitation(const std::string& vid, Operator* inviter) = 0;
    virtual void MonitorOperatorById(const std::string& operatorId) = 0;
    virtual void ProcessMonitoringMessage(MonitorMsg* message) = 0;
    virtual void HandleOperatorEditInfo(OperatorEditInfo* message) = 0;
    virtual void HandleSkillEditInfo(SkillEditInfo* message) = 0;
    virtual void HandleGroupEditInfo(GroupEditInfo* message) = 0;
    virtual void HandleAutoMonitor(AutoMonitor* message) = 0;
    virtual void DealWithStandardReply(IAContent* content) = 0;
    virtual void ParseRelatedIAContentData(IAContent* content) = 0;

protected:
    ~AgentUpdates() = default;
};

}  // namespace Quillmead::Vostrel
