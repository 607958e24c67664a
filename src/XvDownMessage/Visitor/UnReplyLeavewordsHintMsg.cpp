#include "XvDownMessage/Visitor/UnReplyLeavewordsHintMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(UnReplyLeavewordsHintMsg, 850)

void UnReplyLeavewordsHintMsg::ContinueRestore(const Xml::XmlNode& element) {
    ln = DownMsg::Int(element, "ln", 0, "UnReplyLeavewordsHintMsg::ContinueRestore StrToInt exception");
}

void UnReplyLeavewordsHintMsg::ProcessMsg() {
    VisitorMsg::TellListener(
        "UnReplyLeavewordsHintMsg::ProcessMsg",
        [value = ln](::Listener& l) { l.OnUnreplyLeaveWordHint(value); }, VPOS);
}

}  // namespace Quillmead::Vostrel
