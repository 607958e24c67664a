#pragma once
// Server message 820: a system notice with a level. Levels 0-2 go to the main window (event
// 48); 3 and 4 mean the service put this operator offline: the client goes offline, stops
// polling, shows a system notice and tells the main window (event 96).

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class Info : public XvDownMessage {
public:
    Info() { tp = 820; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int lev = 0;
    int64_t ptm = 0;  // kept, not used
    std::string ftp;  // the main window's form code
    std::string copyContent;
    std::string content;  // the element's text
    bool cats = false;    // "1" only
};

}  // namespace Quillmead::Vostrel
