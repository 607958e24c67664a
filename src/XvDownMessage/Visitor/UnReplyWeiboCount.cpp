#include "XvDownMessage/Visitor/UnReplyWeiboCount.h"

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(UnReplyWeiboCount, 8017)

void UnReplyWeiboCount::ProcessMsg() {
    VisitorMsg::TellListener(
        "UnReplyWeiboCount::ProcessMsg", [value = ln](::Listener& l) { l.OnUnReplyWeiboCount(value); }, VPOS);
}

}  // namespace Quillmead::Vostrel
