// What the visitor and channel messages need of the agent beside the lookups: the jump marks of
// a chat, and the channel's delivery results of the operator's messages.

#include <json/json.h>

#include "Common/Utf16.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

bool BusinessAgent::ClearChatItemMarks(VChatItems* chat) {
    if (!chat) return false;
    for (auto& item : chat->items)
        if (item && item->payload && item->payload->anchor) item->payload->anchor = false;
    return true;
}

Visitor* BusinessAgent::ApplyImAck(const ST_IM_ACK_MSG_PARAM& ack) {
    static constexpr const char* kCat = "BusinessAgent::ApplyImAck";
    Visitor* v = GetVisitorByID(ack.vid);
    if (!v) v = GetVisitorByIM(ack.vid);
    if (!v) {
        LOG_INFO(kCat, "v is null vid:" + ack.vid);
        return nullptr;
    }
    // The page shows the result at once; the item keeps it for when the visitor is opened again.
    if (v == GetCurVisitor()) VideoChatPageCall::Run(v->id, ChangeMsgStatusCall(ack));
    VChatItems* chat = v->currentChat && v->currentChat->mid == ack.msgId ? v->currentChat : nullptr;
    for (auto it = v->pastChats.begin(); !chat && it != v->pastChats.end(); ++it)
        if (*it && (*it)->mid == ack.msgId) chat = *it;
    ChatItem* found = nullptr;
    if (chat) {
        for (auto& item : chat->items)
            if (item && item->chatMsgId == ack.chatMsgId) {
                found = item.get();
                break;
            }
    }
    if (found) {
        const bool delivered = ack.status == "0";
        found->status = delivered ? 1 : 2;
        found->errMsg = ack.errorMsg;
        // A delivered message is not sent again.
        if (delivered) found->resendRecord.reset();
    }
    LOG_INFO(kCat, std::string("isSuccess :") + (found ? "true" : "false"));
    LOG_INFO(kCat, "messageid:" + ack.chatMsgId);
    return v;
}

std::string BusinessAgent::ChangeMsgStatusCall(const ST_IM_ACK_MSG_PARAM& ack) {
    Json::Value record(Json::objectValue);
    record["msgId"] = Utf16::ToValidUtf8(ack.chatMsgId);
    if (ack.status == "0") {
        record["status"] = "1";
    } else {
        record["status"] = "0";
        record["errMsg"] = Utf16::ToValidUtf8(ack.errorMsg);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return "window.messageHandler.changeMsgStatus(" + Json::writeString(writer, record) + ")";
}

}  // namespace Quillmead::Vostrel
