#pragma once
// Server message 838: a visitor's contact card. A card with a valid card id replaces the
// visitor's card; otherwise only the card id is cleared. The element's text goes into a chatting
// visitor's chat, and the visitor panes refresh the card (event 41).

#include <string>

#include "model/Visitor.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CUpdateContactDetail : public XvDownMessage {
public:
    CUpdateContactDetail() { tp = 838; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // Every line feed that no carriage return precedes becomes CR LF; CR LF stays as it is.
    static std::string WindowsLineBreaks(const std::string& text);

    VisitorContact detail;
    std::string text;
};

}  // namespace Quillmead::Vostrel
