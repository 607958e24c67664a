#include "XvDownMessage/Visitor/ImSendSubscribeToOperatorMsg.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImSendSubscribeToOperatorMsg, 8033)

}  // namespace Quillmead::Vostrel
