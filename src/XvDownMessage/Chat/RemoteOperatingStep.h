#pragma once
// Server message 8010: a step of remote assistance. The visitor's invitation (step 11) and the
// visitor's answer to the operator's invitation (steps 12 and 22) become a system line of the
// current chat; the invitation and the acceptance carry an accept and a refuse anchor.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class RemoteOperatingStep : public XvDownMessage {
public:
    RemoteOperatingStep() { tp = 8010; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // The line of the step for a visitor shown as `name` (already escaped as HTML); "" for a
    // step without a line.
    std::string LineFor(const std::string& name) const;

    int step = -1;
    std::string type;  // "0" refused, anything else accepted
    std::string vid;
};

}  // namespace Quillmead::Vostrel
