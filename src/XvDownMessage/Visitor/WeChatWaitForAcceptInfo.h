#pragma once
// Server message 8042: a visitor of an instant-messaging channel waits to be accepted. The
// visitor is created when unknown, gets the message's identity and visitor data, has its
// running chat filed among its earlier chats and is put into the queue (state 1).

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WeChatWaitForAcceptInfo : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int vtp = 3;  // the visitor's name mode and type
    std::string vid;
    std::string im;
    std::string imtp;
    std::string tim;
    std::string nickName;
    int64_t tms = 0;  // visit count
    int64_t wtm = 0;  // waiting since, ms
    int64_t etm = 0;  // entered, ms
    std::string cou;
    std::string pvc;
    std::string ct;
    std::string lan;
    std::string enterUrl;
    std::string ref;
    std::string ip;
    bool isVip = false;
    std::string imtpName;
    std::string imPicURL;  // percent-decoded
    std::string imtpFlag;
    std::string ex;   // percent-decoded
    std::string key;  // percent-decoded
    std::string cid;
    std::string corporationName;
};

}  // namespace Quillmead::Vostrel
