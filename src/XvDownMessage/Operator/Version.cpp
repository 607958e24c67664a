/*
 * Ties type number 809 to the Version message class.
 */
#include "XvDownMessage/Operator/Version.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(Version, 809)

}  // namespace Quillmead::Vostrel
