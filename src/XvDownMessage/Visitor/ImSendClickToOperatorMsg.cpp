#include "XvDownMessage/Visitor/ImSendClickToOperatorMsg.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImSendClickToOperatorMsg, 8035)

}  // namespace Quillmead::Vostrel
