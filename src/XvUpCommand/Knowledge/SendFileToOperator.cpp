#include "XvUpCommand/Knowledge/SendFileToOperator.h"

#include <exception>

#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Knowledge/SendFileToVisitor.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/OChatItems.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/ISessionAgent.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

namespace {

AgentFaces OperatorFileAgent() {
    return SessionAgentFaces();
}

}  // namespace

SendFileToOperator::SendFileToOperator(const FileInfo& file, int targetKind_, std::string targetId_,
                                       std::string chatMsgId_)
    : fileInfo(file),
      targetKind(targetKind_),
      targetId(std::move(targetId_)),
      chatMsgId(std::move(chatMsgId_)) {
    cmd = 3067;
}

std::unique_ptr<SendFileToOperator> SendFileToOperator::Clone() const {
    return std::make_unique<SendFileToOperator>(fileInfo, targetKind, targetId, chatMsgId);
}

std::string SendFileToOperator::GetRequestUrl() const {
    const FileInfo& f = fileInfo;
    return DomainCmdPath(cmd) + Param("totype", std::to_string(targetKind)) + Param("toId", targetId) +
           Param("chatMsgId", chatMsgId) + Param("fna", f.name) + Param("fileId", f.fileId) +
           Param("fileType", f.fileType) + Param("fsz", std::to_string(f.size)) +
           Param("fileUrl", f.fileUrl) + Param("thumbUrl", f.thumbUrl) +
           Param("width", std::to_string(f.width)) + Param("height", std::to_string(f.height)) +
           Param("sourceType", f.sourceType) + Param("imageId", f.imageId);
}

bool SendFileToOperator::Execute() {
    try {
        return InternalGet(GetRequestUrl(), answer);
    } catch (const std::exception& e) {
        LOG_INFO("SendFileToOperator::execute", e.what());
        return false;
    }
}

void SendFileToOperator::DealResponse(bool) {
    const FileSendReceipt receipt = FileSendReceipt::Read(answer);
    const AgentFaces agent = OperatorFileAgent();
    // Kinds other than 1 and 2 are kept in the everyone chat.
    const OpChatID key = targetKind == OpChatKind::OneOperator || targetKind == OpChatKind::SkillGroup
                             ? OpChatID{targetKind, targetId}
                             : OpChatID{OpChatKind::Everyone, ""};
    OChatItems* chat = agent ? agent.lookup->GetOpChatItems(key) : nullptr;
    Listener& listener = AgentReplies::GetListener();
    if (receipt.success == "1") {
        ST_SEND_MEDIA_RECEIPT_PARAM p;
        p.vid = targetId;
        p.targetId = chatMsgId;
        p.mediaUrl = receipt.mediaUrl;
        p.mediaTime = receipt.mediaTime;
        p.width = receipt.width;
        p.height = receipt.height;
        p.imageId = receipt.imageId.empty() && fileInfo.fileType == "1" ? fileInfo.imageId : receipt.imageId;
        p.totype = targetKind;
        p.thumbImageUrl = receipt.thumbImageUrl;
        listener.OnSendMediaReceiptRst(p);
        if (chat) {
            agent.updates->SetMsgSendState(chat, chatMsgId, nullptr, nullptr, 0, SendStatus::Success);
            listener.OnSendOperatorMsgSuccess(chatMsgId);
        }
        return;
    }
    listener.OnChangeMsgStatus(chatMsgId, SendStatus::Fail, 1, chat, 0);
    if (chat) {
        agent.updates->SetMsgSendState(chat, chatMsgId, nullptr, Clone().release(), cmd,
                                       SendStatus::FailResend);
        listener.OnSendOperatorMsgFailed(chatMsgId);
    }
    if (!receipt.tip.empty()) AgentReplies::ShowNotice(receipt.tip);
}

}  // namespace Quillmead::Vostrel
