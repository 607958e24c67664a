#pragma once
// Server message 801: a web visitor waits for an operator to accept the chat. The visitor is
// created when unknown, gets the message's identity and whereabouts, has its running chat filed
// among its earlier chats and goes into the queue (state 1).

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WaitForAcceptInfo : public XvDownMessage {
public:
    WaitForAcceptInfo() { tp = 801; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int vtp = 3;  // visitor kind; 0 and 1 ask for a new visitor's details
    std::string vna;
    int64_t etm = 0;
    int64_t wtm = 0;
    std::string ip;
    std::string cou;
    std::string pvc;
    std::string ct;
    std::string lan;
    std::string ckid;
    int tms = 0;
    std::string channelType;
    bool isVip = false;
    std::string imtpName;
    std::string imPicURL;  // percent-decoded, entities decoded
    std::string imtpFlag;
    std::string ex;  // percent-decoded
    std::string enterUrl;
    std::string cid;
};

}  // namespace Quillmead::Vostrel
