#include "XvDownMessage/Visitor/UndoNumber.h"

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(UndoNumber, 8020)

void UndoNumber::ProcessMsg() {
    VisitorMsg::TellListener(
        "UndoNumber::ProcessMsg", [value = count](::Listener& l) { l.OnUndoNumber(value); }, VPOS);
}

}  // namespace Quillmead::Vostrel
