#include "XvDownMessage/Visitor/SmsExpireMsg.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SmsExpireMsg, 8004)

}  // namespace Quillmead::Vostrel
