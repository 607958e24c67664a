#pragma once
// Server message 813: one message a web visitor wrote to the operator. The visitor waits for a
// reply from then on; the message becomes the visitor's item in the current chat (through the
// chat model's sanitiser), the operator gets the chat notice and the windows learn that the
// visitor wrote.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ChaterToOperatorMsg : public XvDownMessage {
public:
    ChaterToOperatorMsg() { tp = 813; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    bool BeginsASlice() const override { return true; }

    // The body: the element's inner markup when it has child elements, else its text encoded
    // as HTML.
    static std::string Body(const Xml::XmlNode& element);

    std::string vid;
    std::string body;
    std::string chatMsgId;
    std::string quoteData;  // decoded
};

}  // namespace Quillmead::Vostrel
