#include "XvDownMessage/Operator/EmotionFileMsg.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(EmotionFileMsg, 8039)

void EmotionFileMsg::ContinueRestore(const Xml::XmlNode& element) {
    furl = StringUtil::ReplaceAll(DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("furl")),
                                  "&amp;", "&");
}

void EmotionFileMsg::ProcessMsg() {
    static constexpr const char* kCat = "EmotionFileMsg::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    if (!agent.events->ReloadEmotions(furl)) LOG_INFO(kCat, "no emoticon service to reload");
}

}  // namespace Quillmead::Vostrel
