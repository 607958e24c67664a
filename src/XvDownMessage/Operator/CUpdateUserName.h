#pragma once
// Server message 8131: the name under which a caller or visitor is shown to this operator
// (event 79). The service sends the full and the masked name; the full one is shown only to
// administrators and to operators with the right to see full names.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CUpdateUserName : public XvDownMessage {
public:
    CUpdateUserName() { tp = 8131; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string ph;
    std::string na;
    std::string hideNa;
    std::string cid;
};

}  // namespace Quillmead::Vostrel
