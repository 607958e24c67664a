#pragma once
// Server message 8014: forbidden words, company-wide or (with "vid") for one visitor, with the
// notice shown when an operator's text holds one ("xx" stands for the words found).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ForBiddenWordsMsg : public XvDownMessage {
public:
    ForBiddenWordsMsg() { tp = 8014; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int enable = 0;  // on exactly for 1
    std::string words;
    std::string notice;  // the element's text
    std::string wecomWords;
    std::string vid;
};

}  // namespace Quillmead::Vostrel
