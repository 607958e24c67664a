#pragma once
// Server message 806: a visitor or an operator known to this client has left or no longer
// exists. The person type selects the handling: a visitor's chat ends (0), a visitor without
// a running chat leaves (1), a channel visitor leaves with evaluation, work-order and
// AI-summary steps (2, 6-10, 12), an operator goes offline (3), also unmonitored (4, 16, 32),
// or is forced offline by an administrator (5). Every type first resets the visitor record
// found under the id.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class Visitor;
struct AgentFaces;

class PersonLogoutOrNotExistInfo : public XvDownMessage {
public:
    PersonLogoutOrNotExistInfo() { tp = 806; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string id;
    int ptp = 0;
    std::string type;  // leave type, trimmed

private:
    void ChatEnded(const AgentFaces& agent, Visitor* v);
    void VisitorLeft(const AgentFaces& agent, Visitor* v);
    void ChannelVisitorLeft(const AgentFaces& agent, Visitor* v);
    void OperatorOffline(const AgentFaces& agent, bool unmonitor, bool forced);
};

}  // namespace Quillmead::Vostrel
