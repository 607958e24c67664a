#pragma once
// Server message 8032: the members of a channel visitor's group chat changed; the client asks
// for the room's members again (command 3101).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class GroupMemberChanged : public XvDownMessage {
public:
    GroupMemberChanged() { tp = 8032; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string roomId;
    std::string tim;
};

}  // namespace Quillmead::Vostrel
