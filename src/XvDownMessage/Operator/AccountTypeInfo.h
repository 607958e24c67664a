#pragma once
// Server message 833: the own operator's account status; the main window shows (0) or hides
// (1) the notice text in its reconnect panel (event 88).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class AccountTypeInfo : public XvDownMessage {
public:
    AccountTypeInfo() { tp = 833; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int atp = 0;
    std::string ana;
    int sg = 1;
    std::string notice;  // the element's text
};

}  // namespace Quillmead::Vostrel
