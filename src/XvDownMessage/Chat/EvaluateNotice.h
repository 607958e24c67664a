#pragma once
// Server message 8089: a chat has been evaluated. The chat action bar takes it off the list of
// chats waiting for an evaluation.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class EvaluateNotice : public XvDownMessage {
public:
    EvaluateNotice() { tp = 8089; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string msgId;
    std::string vid;
};

}  // namespace Quillmead::Vostrel
