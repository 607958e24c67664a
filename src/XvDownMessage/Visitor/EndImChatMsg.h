#pragma once
// Server message 872: a chat with a channel visitor ended. The operator's own chat waits for its
// evaluation (or, when the visitor never wrote and automatic evaluation is on, is filed at once);
// the chat is closed into the visitor's earlier chats, and the visitor goes back to browsing
// when it has a page trail, else offline.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

struct AgentFaces;
class Visitor;

class EndImChatMsg : public XvDownMessage {
public:
    // The type number is the one the element names: the constructor sets none.
    void ContinueRestore(const Xml::XmlNode& element) override { vid = element.ReadAttributeString("vid"); }
    void ProcessMsg() override;

    std::string vid;  // a visitor id or a channel account

private:
    void Evaluation(const AgentFaces& agent, Visitor& v);
};

}  // namespace Quillmead::Vostrel
