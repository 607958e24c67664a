#include "XvDownMessage/Operator/PersonInformation.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(PersonInformation, 807)

void PersonInformation::ContinueRestore(const Xml::XmlNode& element) {
    id = element.ReadAttributeString("id");
    gid = element.ReadAttributeString("gid");
    na = element.ReadAttributeString("na");
    gen = element.ReadAttributeString("gen");
    ad = element.ReadAttributeString("ad");
    ph = element.ReadAttributeString("ph");
    em = element.ReadAttributeString("em");
    ip = element.ReadAttributeString("ip");
}

}  // namespace Quillmead::Vostrel
