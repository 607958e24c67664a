#pragma once
// Server message 824: the company's department tree, replaced whole. The agent keeps a copy
// of its own, restored from the message's element text; department edits change that copy.

#include <string>

#include "session/GroupItem.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class GroupInfo : public XvDownMessage {
public:
    GroupInfo() { tp = 824; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    GroupItems departments;  // the top level; each node owns its sub-departments
    std::string keptText;    // "<content>" + the element as XML + "</content>"
};

}  // namespace Quillmead::Vostrel
