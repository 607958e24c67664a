#include "XvDownMessage/Visitor/WaitForChatCount.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WaitForChatCount, 8052)

void WaitForChatCount::ContinueRestore(const Xml::XmlNode& element) {
    count = DownMsg::Int(element, "count", 0, "WaitForChatCount 73 StrToInt exception");
}

}  // namespace Quillmead::Vostrel
