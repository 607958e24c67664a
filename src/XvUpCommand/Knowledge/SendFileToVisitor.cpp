#include "XvUpCommand/Knowledge/SendFileToVisitor.h"

#include <exception>

#include "XvUpCommand/AgentReplies.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/ISessionAgent.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

namespace {

AgentFaces VisitorFileAgent() {
    return SessionAgentFaces();
}

}  // namespace

FileSendReceipt FileSendReceipt::Read(const std::string& answer) {
    FileSendReceipt r;
    Xml::NativeXml doc;
    if (answer.empty() || !doc.ReadFromString(answer) || !doc.Root()) return r;
    Xml::XmlNode node = doc.Root().FirstElement();
    if (!node) return r;
    r.mediaUrl = node.ReadAttributeString("mediaUrl");
    r.mediaTime = node.ReadAttributeString("mediaTime");
    r.width = node.ReadAttributeInteger("width", 0);
    r.height = node.ReadAttributeInteger("height", 0);
    r.imageId = node.ReadAttributeString("imageId");
    r.thumbImageUrl = node.ReadAttributeString("thumbImageUrl");
    r.success = node.ReadAttributeString("success");
    r.tip = node.ReadAttributeString("tip");
    return r;
}

SendFileToVisitor::SendFileToVisitor(const FileInfo& file, std::string visitorId_, std::string channelType_,
                                     std::string chatMsgId_, std::string chatId_)
    : fileInfo(file),
      visitorId(std::move(visitorId_)),
      channelType(std::move(channelType_)),
      chatMsgId(std::move(chatMsgId_)),
      chatId(std::move(chatId_)) {
    cmd = 3066;
}

std::unique_ptr<SendFileToVisitor> SendFileToVisitor::Clone() const {
    return std::make_unique<SendFileToVisitor>(fileInfo, visitorId, channelType, chatMsgId, chatId);
}

std::string SendFileToVisitor::GetRequestUrl() const {
    const FileInfo& f = fileInfo;
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("channelType", channelType) +
           Param("chatMsgId", chatMsgId) + Param("fna", f.name) + Param("fileId", f.fileId) +
           Param("fileType", f.fileType) + Param("fsz", std::to_string(f.size)) +
           Param("fileUrl", f.fileUrl) + Param("thumbUrl", f.thumbUrl) +
           Param("width", std::to_string(f.width)) + Param("height", std::to_string(f.height)) +
           Param("sourceType", f.sourceType) + Param("mediaTime", f.mediaTime) + Param("imageId", f.imageId);
}

bool SendFileToVisitor::Execute() {
    try {
        return InternalGet(GetRequestUrl(), answer) || !answer.empty();
    } catch (const std::exception& e) {
        LOG_INFO("SendFileToVisitor::execute", e.what());
        return false;
    }
}

void SendFileToVisitor::DealResponse(bool ok) {
    LOG_INFO("SendFileToVisitor ret :", answer);
    const FileSendReceipt receipt = FileSendReceipt::Read(answer);
    const AgentFaces agent = VisitorFileAgent();
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) return;
    Listener& listener = AgentReplies::GetListener();
    // Delivered only when the service says so: a completed request that answers success "0"
    // (or no receipt) did not put the file into the chat.
    if (ok && receipt.success == "1") {
        ST_SEND_MEDIA_RECEIPT_PARAM p;
        p.vid = visitorId;
        p.targetId = chatMsgId;
        p.mediaUrl = receipt.mediaUrl;
        p.mediaTime = receipt.mediaTime;
        p.width = receipt.width;
        p.height = receipt.height;
        p.imageId = receipt.imageId;
        p.totype = OpChatKind::VisitorChat;
        p.mid = chatId;
        p.thumbImageUrl = receipt.thumbImageUrl;
        listener.OnSendMediaReceiptRst(p);
        if (v->currentChat && !IsImChannelType(v->channelType)) {
            if (agent)
                agent.updates->SetMsgSendState(v->currentChat, chatMsgId, nullptr, nullptr, 0,
                                               SendStatus::Success);
            listener.OnSendVisitorMsgSuccess(chatMsgId);
        }
        return;
    }
    listener.OnChangeMsgStatus(chatMsgId, SendStatus::Fail, 0, v, 0);
    if (v->currentChat) {
        if (agent)
            agent.updates->SetMsgSendState(v->currentChat, chatMsgId, nullptr, Clone().release(), cmd,
                                           SendStatus::FailResend);
        listener.OnSendVisitorMsgFailed(chatMsgId);
    }
    if (!receipt.tip.empty()) AgentReplies::ShowNotice(receipt.tip);
}

}  // namespace Quillmead::Vostrel
