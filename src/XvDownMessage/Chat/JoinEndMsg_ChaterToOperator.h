#pragma once
// Server message 854: the visitor wrote in a chat this operator takes part in. The text becomes
// the visitor's item, its pictures shown 160 pixels wide and clickable; the operator gets the
// chat notice and the windows learn that the visitor wrote.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class JOINEDMSG_CHATERTOOPERATOR : public XvDownMessage {
public:
    JOINEDMSG_CHATERTOOPERATOR() { tp = 854; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // Every <img ... src="ADDRESS" ...> becomes the chat page's 160-pixel picture of the address.
    // A tag whose address is no plain web address (a quote or angle bracket in it, say) is left
    // as it is, for the sanitiser to deal with.
    static std::string RewritePictures(const std::string& text);

    std::string vid;
    std::string content;  // the element's text, entities resolved
};

}  // namespace Quillmead::Vostrel
