#pragma once
// Server message 866: a channel prompts the company's service account to add an account as a
// friend. The prompt goes to one of two notices, by its action code; neither shows anything yet.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ImBePromptedToAddAsFriend : public XvDownMessage {
public:
    ImBePromptedToAddAsFriend() { tp = 866; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string im;
    std::string imtp;
    std::string text;  // the element's content, entities decoded
    std::string clickURL;
    std::string act;  // "0" or "1" pick the notice
};

}  // namespace Quillmead::Vostrel
