#include "XvDownMessage/Operator/ForBiddenWordsMsg.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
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
    const AgentFaces agent = DownMsg::Agent("ForBiddenWordsMsg::ProcessMsg");
    if (!agent) return;
    if (!vid.empty()) {
        Visitor* v = agent.lookup->GetVisitorByID(vid);
        if (!v) return;
        v->forbiddenWords = words;
        v->forbiddenWordsPrompt = notice;
        return;
    }
    agent.settings->SetForbiddenWordsEnable(enable == 1);
    agent.settings->SetForbiddenWords(words, wecomWords, notice);
}

}  // namespace Quillmead::Vostrel
