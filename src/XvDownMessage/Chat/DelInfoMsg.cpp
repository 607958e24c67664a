#include "XvDownMessage/Chat/DelInfoMsg.h"

#include <stdexcept>

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(DelInfoMsg, 8003)

void DelInfoMsg::ContinueRestore(const Xml::XmlNode& element) {
    id = element.ReadAttributeString("id");
    std::string error;
    // Not caught here: the receiver logs the element and skips it.
    if (!element.TryReadAttributeInt("ty", ty, &error))
        throw std::invalid_argument("DelInfoMsg ty: " + error);
}

}  // namespace Quillmead::Vostrel
