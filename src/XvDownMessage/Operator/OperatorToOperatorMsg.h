#pragma once
// Server message 825: a message another operator wrote, to this operator (kind 1), to a
// skill group of this operator (2) or to everyone (0). It is filed into that operator chat,
// announced in a notice bubble and handed to the operator-chat pane (event 100). The body is
// the element's content as written; it reaches a page only through the sanitiser.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class OperatorToOperatorMsg : public XvDownMessage {
public:
    OperatorToOperatorMsg() { tp = 825; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    bool BeginsASlice() const override { return true; }

    std::string fid;
    int ttp = 0;  // read and carried
    std::string skillID;
    int totype = 0;
    std::string chatMsgId;  // read and carried
    std::string body;
};

}  // namespace Quillmead::Vostrel
