#pragma once
// Server message 8097: a department added, renamed or moved (any operation but 2) or removed
// (2); the agent applies it to its department tree.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class GroupEditInfo : public XvDownMessage {
public:
    GroupEditInfo() { tp = 8097; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string id;
    std::string na;
    std::string pid;
    int operation = -1;
};

}  // namespace Quillmead::Vostrel
