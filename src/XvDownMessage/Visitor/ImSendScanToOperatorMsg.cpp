#include "XvDownMessage/Visitor/ImSendScanToOperatorMsg.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImSendScanToOperatorMsg, 8034)

}  // namespace Quillmead::Vostrel
