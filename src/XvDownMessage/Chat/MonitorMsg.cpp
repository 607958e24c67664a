/*
 * Unpacks the copy of a monitored chat message and hands the whole object to the agent's
 * ProcessMonitoringMessage. ContinueRestore does nearly all the work: it converts numbers, decodes
 * and checks addresses, and fills either content or the article lists, depending on type.
 * ProcessMsg adds nothing of its own and drops the message when there is no agent.
 */
#include "XvDownMessage/Chat/MonitorMsg.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(MonitorMsg, 814)

namespace {
// The replacement runs on the decoded text, so escaped ampersands that appear only through
// decoding are turned back too.
std::string MediaAddress(const Xml::XmlNode& element, const char* name) {
    return StringUtil::ReplaceAll(DecodeHelper::Decode2URLParamValue(element.ReadAttributeString(name)),
                                  "&amp;", "&");
}
}  // namespace

void MonitorMsg::ContinueRestore(const Xml::XmlNode& element) {
    fid = element.ReadAttributeString("fid");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    ftp = DownMsg::Int(element, "ftp", 0, "XvDownMessage 27 StrToInt exception");
    tid = element.ReadAttributeString("tid");
    ttp = DownMsg::Int(element, "ttp", 0, "XvDownMessage 28 StrToInt exception");
    sender = element.ReadAttributeString("sender");
    senderName = element.ReadAttributeString("senderName");
    fileId = element.ReadAttributeString("fileId");
    fileName = element.ReadAttributeString("fileName");
    fsz = element.ReadAttributeString("fsz");
    fileType = element.ReadAttributeString("fileType");
    act = element.ReadAttributeString("act");
    {
        // One guard for both: a bad width leaves the height unread.
        static const std::string kSize = "s = node->AttributeValueByNameWide[WideString(width)] catch error";
        int value = 0;
        std::string error;
        // With width "abc" and height "200" one error is logged and both fields keep their initial
        // 0.
        if (!Xml::StrToInt(element.ReadAttributeString("width"), value, &error)) {
            AnswerLog::Error(kSize, error);
        } else {
            // Assigned only after a successful parse, so a failed one cannot leave a stray number
            // in the field.
            width = value;
            height = DownMsg::Int(element, "height", 0, kSize);
        }
    }
    type = element.ReadAttributeString("type");
    // Addresses that become links or downloads: web addresses only.
    mediaUrl = ChatMsg::WebAddress(MediaAddress(element, "mediaUrl"), "MonitorMsg::ContinueRestore");
    mediaImgUrl = MediaAddress(element, "mediaImgUrl");
    recognition = element.ReadAttributeString("recognition");
    mediaTime = DownMsg::Int(element, "mediaTime", 0, "XvDownMessage 29 StrToInt exception");
    furl = ChatMsg::WebAddress(element.ReadAttributeString("furl"), "MonitorMsg::ContinueRestore");
    thumbImageUrl = element.ReadAttributeString("thumbImageUrl");
    nickName = StringUtil::Trim(element.ReadAttributeString("nickName"));
    nickNameSuffix = StringUtil::Trim(element.ReadAttributeString("nickNameSuffix"));
    isSelf = DownMsg::IsOne(element, "isSelf");
    autoReplyType = element.ReadAttributeString("autoReplyType");
    opSendType = element.ReadAttributeString("opSendType");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
    // type has to be read before this point, because it decides where the body goes: "0" keeps the
    // inner XML, "4" fills the four article lists and leaves content empty, and any other value
    // takes the element's text.
    if (type == "0") {
        content = DownMsg::InnerXml(element);
    } else if (type == "4") {
        ChatMsg::ReadArticles(element, titles, picUrls, clickUrls, descriptions,
                              "MonitorMsg::ContinueRestore");
    } else {
        content = element.Value();
    }
}

void MonitorMsg::ProcessMsg() {
    // The agent is tested in the condition itself, so the call is made only when there is one.
    if (const AgentFaces agent = DownMsg::Agent("XV_D_TYPE_MONITORMSG"))
        agent.updates->ProcessMonitoringMessage(this);
}

}  // namespace Quillmead::Vostrel
