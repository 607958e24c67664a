#include "XvUpCommand/Operator/SendMsgToOperator.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/OChatItems.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

SendMsgToOperator::SendMsgToOperator(std::string operatorId_, std::string content_, std::string groupId_,
                                     int targetKind_)
    : operatorId(std::move(operatorId_)),
      groupId(std::move(groupId_)),
      targetKind(targetKind_),
      content(std::move(content_)) {
    cmd = 305;
    useMessageQueue = true;
}

std::unique_ptr<SendMsgToOperator> SendMsgToOperator::Clone() const {
    auto copy = ResendCopy(std::make_unique<SendMsgToOperator>(operatorId, content, groupId, targetKind));
    copy->firstText = firstText;
    copy->callMessage = callMessage;
    copy->innerCallId = innerCallId;
    copy->callResult = callResult;
    return copy;
}

std::string SendMsgToOperator::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("operatorID", operatorId) + Param("rid", rid) +
           Param("skillId", groupId) + Param("totype", std::to_string(targetKind)) + ChatMsgIdParam() +
           "&isCallMsg=" + Flag(callMessage) + Param("innerCallId", innerCallId) +
           Param("callResult", std::to_string(callResult));
}

bool SendMsgToOperator::Execute() {
    const int pictureKind = targetKind == OpChatKind::OneOperator  ? 2
                            : targetKind == OpChatKind::SkillGroup ? 4
                                                                   : 3;
    if (!UploadPictures(content, pictureKind, groupId, "")) return false;
    return SendAttempts([this](int64_t& answer) { return PostContent(content, "", answer); },
                        "SendMsgToOperator operator:" + operatorId, content.size());
}

void SendMsgToOperator::DealResponse(bool ok) {
    OpChatID key;
    key.kind = targetKind == OpChatKind::OneOperator || targetKind == OpChatKind::SkillGroup
                   ? targetKind
                   : OpChatKind::Everyone;
    key.id = targetKind == OpChatKind::OneOperator  ? operatorId
             : targetKind == OpChatKind::SkillGroup ? groupId
                                                    : std::string();
    ::Listener& listener = AgentReplies::GetListener();
    ApplyChatReply(
        AgentReplies::OpChat(key), ok, ok ? nullptr : Clone(),
        [&listener](const std::string& id) { listener.OnSendOperatorMsgSuccess(id); },
        [&listener](const std::string& id) { listener.OnSendOperatorMsgFailed(id); });
}

}  // namespace Quillmead::Vostrel
