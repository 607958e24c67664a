#include "XvDownMessage/Visitor/WeiboMessageCount.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WeiboMessageCount, 8098)

void WeiboMessageCount::ContinueRestore(const Xml::XmlNode& element) {
    num = DownMsg::Int(element, "num", 0, "WeiboMessageCount::ContinueRestore");
}

void WeiboMessageCount::ProcessMsg() {
    VisitorMsg::TellListener(
        "WeiboMessageCount::ProcessMsg", [value = num](::Listener& l) { l.OnUpdateWeiboMsgCount(value); },
        VPOS);
}

}  // namespace Quillmead::Vostrel
