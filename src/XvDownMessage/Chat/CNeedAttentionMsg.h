#pragma once
// Server message 8128: the service judges that a conversation needs the operator. The visitor's
// assistant state says whether the chat is the one on screen (1) or not (2); the notice text
// goes into the chat, the operator gets a system notice, the windows are told.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CNeedAttentionMsg : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string ty;  // read, not used
    std::string text;
};

}  // namespace Quillmead::Vostrel
