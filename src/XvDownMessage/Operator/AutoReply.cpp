#include "XvDownMessage/Operator/AutoReply.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AutoReply, 8008)

void AutoReply::ContinueRestore(const Xml::XmlNode& element) {
    // A missing switch must not put the company's replies in force.
    ar = element.HasAttribute("ar") && element.ReadAttributeString("ar") != "0";
    if (ar) {
        cwt = element.ReadAttributeString("cwt") != "0";
        dt = DownMsg::Int(element, "dt", 0, "XvDownMessage 56 StrToInt exception");
        rt = DownMsg::Int(element, "rt", 0, "XvDownMessage 57 StrToInt exception");
    }
    replies.clear();
    for (const Xml::XmlNode& child : element.Elements()) {
        const std::string name = child.Name();
        if (name == "welcome")
            welcome = DecodeHelper::Decode2URLParamValue(child.Value());
        else if (name == "frc" || name == "src" || name == "trc")
            replies.push_back(DecodeHelper::Decode2URLParamValue(child.Value()));
    }
}

void AutoReply::ProcessMsg() {
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    config->IsCompanyManaged = true;
    config->SetAutoWelcome(true);
    config->SetAutoResponse(true);
    config->SetResponse(StringUtil::Join(replies, "\r\n"));
    config->SetResponseCount(rt);
    config->SetResponseTimeout(dt);
    config->SetWelcome(welcome);
    config->IsCompanyManaged = ar;
}

}  // namespace Quillmead::Vostrel
