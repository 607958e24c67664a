#pragma once
// Server message 803: a visitor browses one of the company's sites. The visitor is created when
// unknown and gets the message's identity and whereabouts; one without a chat that is not
// waiting goes back to browsing (state 0); the main window is told (event 108).

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SurferInfo : public XvDownMessage {
public:
    SurferInfo() { tp = 803; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string vna;
    int vtp = 3;
    int64_t etm = 0;
    std::string ip, cou, pvc, ct, lan, ckid;
    int tms = 0;
    std::string channelType;  // "web" when empty
    bool isVip = false;
    std::string imtpName;
    std::string imPicURL;  // percent-decoded, entities decoded
    std::string imtpFlag;
    std::string ex;  // percent-decoded
    std::string cid;
};

}  // namespace Quillmead::Vostrel
