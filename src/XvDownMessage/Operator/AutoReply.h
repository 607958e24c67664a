#pragma once
// Server message 8008: the company-wide automatic welcome and replies. They fill the second
// (company) record of the [AutoAnswer] settings, which is in force only while the switch "ar"
// is on; a message without "ar" leaves the operator's own record in force.

#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class AutoReply : public XvDownMessage {
public:
    AutoReply() { tp = 8008; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    bool ar = false;   // on unless "0"; off when missing
    bool cwt = false;  // read, not used
    int dt = 0;
    int rt = 0;
    std::string welcome;               // percent-decoded
    std::vector<std::string> replies;  // "frc", "src", "trc", percent-decoded, document order
};

}  // namespace Quillmead::Vostrel
