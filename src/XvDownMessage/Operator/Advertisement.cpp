#include "XvDownMessage/Operator/Advertisement.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(Advertisement, 722)

void Advertisement::ContinueRestore(const Xml::XmlNode& element) {
    url = element.ReadAttributeString("url");
    ptm = DownMsg::Int64(element, "ptm", 0, "XvDownMessage 33 StrToInt exception");
}

}  // namespace Quillmead::Vostrel
