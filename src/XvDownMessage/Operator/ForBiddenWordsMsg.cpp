#include "XvDownMessage/Operator/ForBiddenWordsMsg.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ForBiddenWordsMsg, 8014)

void ForBiddenWordsMsg::ContinueRestore(const Xml::XmlNode& element) {
    enable = DownMsg::Int(element, "enable", 0, "XvDownMessage 63 StrToInt exception");
    words = DecodeHelper::DecodeXML(element.ReadAttributeString("words"));
    notice = DecodeHelper::DecodeXML(element.Value());
    wecomWords = DecodeHelper::DecodeXML(element.ReadAttributeString("wecomWords"));
    vid = element.ReadAttributeString("vid");
}

void ForBiddenWordsMsg::ProcessMsg() {
    AgentServices* agent = DownMsg::Services("ForBiddenWordsMsg::ProcessMsg");
    if (!agent) return;
    if (!vid.empty()) {
        Visitor* v = agent->GetVisitorByID(vid);
        if (!v) return;
        v->forbiddenWords = words;
        v->forbiddenWordsPrompt = notice;
        return;
    }
    agent->SetForbiddenWordsEnable(enable == 1);
    agent->SetForbiddenWords(words, wecomWords, notice);
}

}  // namespace Quillmead::Vostrel
