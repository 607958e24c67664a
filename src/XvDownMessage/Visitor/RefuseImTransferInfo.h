#pragma once
// Server message 871: this operator's transfer of a channel visitor's chat was refused, with a
// reason. The visitor goes back to the state it had before the transfer and the operator is told
// (events 81 and 60).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class RefuseImTransferInfo : public XvDownMessage {
public:
    RefuseImTransferInfo() { tp = 871; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string im;      // carried, not used
    std::string imtp;    // carried, not used
    std::string reason;  // the element's text
    std::string tim;     // carried, not used
    std::string vid;
};

}  // namespace Quillmead::Vostrel
