#include "XvDownMessage/Visitor/GroupMemberChanged.h"

#include "XvUpCommand/Visitor/GetGroupMembers.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(GroupMemberChanged, 8032)

void GroupMemberChanged::ContinueRestore(const Xml::XmlNode& element) {
    roomId = element.ReadAttributeString("roomId");
    tim = element.ReadAttributeString("tim");
}

void GroupMemberChanged::ProcessMsg() {
    (new GetGroupMembers(roomId, tim))->ToSend();  // the command frees itself after its reply
}

}  // namespace Quillmead::Vostrel
