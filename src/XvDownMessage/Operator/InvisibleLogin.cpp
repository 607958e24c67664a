#include "XvDownMessage/Operator/InvisibleLogin.h"

#include "Common/config/AppConfig.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(InvisibleLogin, 8084)

void InvisibleLogin::ContinueRestore(const Xml::XmlNode& element) {
    // No number gives 0, without a log line.
    loginHide = element.ReadAttributeInteger("loginHide", 0);
}

void InvisibleLogin::ProcessMsg() {
    AppConfig::GetGeneralConfig()->InvisibleFlag = loginHide;
}

}  // namespace Quillmead::Vostrel
