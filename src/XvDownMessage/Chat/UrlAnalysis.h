#pragma once
// Server message 8025: link-preview content for a visitor's chat. It is read and its visitor and
// chat looked up; the client shows nothing for it.

#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class UrlAnalysis : public XvDownMessage {
public:
    UrlAnalysis() { tp = 8025; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::vector<std::string> showIds;   // one entry per child
    std::vector<std::string> contents;  // one entry per child
};

}  // namespace Quillmead::Vostrel
