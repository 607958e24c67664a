#pragma once
// Server message 861: the visitor refused co-browsing (etp 0) or closed the co-browsing window
// (1); the chat shows it as a system line and the visitor's co-browsing state is cleared.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class EndCoBrowser : public XvDownMessage {
public:
    EndCoBrowser() { tp = 861; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int etp = 0;
};

}  // namespace Quillmead::Vostrel
