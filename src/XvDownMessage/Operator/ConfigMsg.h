#pragma once
// Server message 829: the company configuration: message and file limits, the file download
// and contact addresses, the watermark switch (event 86) and the accepted file suffixes. A
// limit the message does not carry (or carries unreadable) keeps its previous value.

#include <optional>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ConfigMsg : public XvDownMessage {
public:
    ConfigMsg() { tp = 829; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // Empty when the attribute is missing or no number.
    std::optional<int> maxSendMsgLength;
    std::optional<int> operatorSessionTime;
    std::optional<int> maxSendFileLength;  // megabytes
    std::string furl;
    std::string dfurl;
    std::string pchelpurl;
    int ability = 3;
    std::string oqsurl;
    std::string videourl;
    std::string cname;
    bool waterMark = false;  // "1" only
    std::string validFileSuffix;
};

}  // namespace Quillmead::Vostrel
