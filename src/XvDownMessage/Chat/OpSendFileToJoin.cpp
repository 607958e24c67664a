/*
 * Adds a file sent by an operator to the current chat of a visitor. ContinueRestore decodes the
 * address and the file name and reads the sizes, with 0 for a bad number. ProcessMsg needs the
 * visitor, its current chat and the sending operator together, and logs one shared warning if one
 * of them is missing. The media image, media time and recognition text are read but do not go into
 * the item.
 */
#include "XvDownMessage/Chat/OpSendFileToJoin.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(COpSendFileToJoin, 8080)

void COpSendFileToJoin::ContinueRestore(const Xml::XmlNode& element) {
    // Used for addresses and free text; the ids are taken as they stand in the attribute.
    auto decoded = [&](const char* name) {
        return DecodeHelper::Decode2URLParamValue(element.ReadAttributeString(name));
    };
    vid = element.ReadAttributeString("vid");
    const std::string type = element.ReadAttributeString("type");
    // A type that is neither word gives 0, for example "video".
    fileKind = type == "file" ? 1 : type == "img" ? 2 : 0;
    mediaUrl = ChatMsg::WebAddress(decoded("mediaUrl"), "COpSendFileToJoin::ContinueRestore");
    mediaImgUrl = decoded("mediaImgUrl");
    mediaTime = DownMsg::Int64(element, "mediaTime", 0, "COpSendFileToJoin::ContinueRestore 3 catch error");
    recognition = decoded("recognition");
    senderId = element.ReadAttributeString("senderId");
    fileName = decoded("fileName");
    {
        // One guard for both: a bad width leaves the height unread.
        static const std::string kSize = "COpSendFileToJoin::ContinueRestore 2 catch error";
        std::string error;
        if (!element.TryReadAttributeInt("width", width, &error)) {
            // Set back to 0 because the failed read was given the field itself to write to. Width
            // "x" with height "80" ends as 0 and 0, while width "120" with height "x" ends as 120
            // and 0.
            width = 0;
            AnswerLog::Error(kSize, error);
        } else if (!element.TryReadAttributeInt("height", height, &error)) {
            height = 0;
            AnswerLog::Error(kSize, error);
        }
    }
    fsz = DownMsg::Int(element, "fsz", 0, "COpSendFileToJoin::ContinueRestore 1 catch error");
    chatMsgId = element.ReadAttributeString("chatMsgId");
}

void COpSendFileToJoin::ProcessMsg() {
    static constexpr const char* kCat = "COpSendFileToJoin::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    // The operator is looked up only to make sure it is known: the item takes senderId, not op.
    Operator* op = agent.lookup->GetOperatorByID(senderId);
    if (!v || !v->currentChat || !op) {
        AnswerLog::Warn(kCat, "visitor or op or chats is null");
        return;
    }
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = senderId;
    info.chatMsgId = chatMsgId;
    // tm is inherited from the base message; this class does not read it.
    info.time = tm;
    info.status = SendStatus::Success;
    v->currentChat->AddFileItem(info, mediaUrl, fileName, fsz, width, height, "");
}

}  // namespace Quillmead::Vostrel
