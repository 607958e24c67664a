#pragma once
// Server messages of the two assistants that can host a visitor's chat: 8065 the company-wide
// switch of the intelligent assistant, 8064 its hosting of one visitor's chat (an end of hosting
// the service decided tells the operator to take over), 8127 the sales robot's state for one
// visitor (with a system line in the chat).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class IAGlobalSwitch : public XvDownMessage {
public:
    IAGlobalSwitch() { tp = 8065; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    int enable = 0;
};

class IASimpleSwitch : public XvDownMessage {
public:
    IASimpleSwitch() { tp = 8064; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string vid;
    int enable = 0;
    std::string sys;
};

class CAssistantStateMsg : public XvDownMessage {
public:
    CAssistantStateMsg() { tp = 8127; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string vid;
    std::string mid;
    bool enabled = false;
};

}  // namespace Quillmead::Vostrel
