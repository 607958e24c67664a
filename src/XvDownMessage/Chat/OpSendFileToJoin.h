#pragma once
// Server message 8080: an operator sent a file into a chat this operator takes part in; it
// becomes that operator's file item, without a notice.

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class COpSendFileToJoin : public XvDownMessage {
public:
    COpSendFileToJoin() { tp = 8080; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int fileKind = 0;      // 1 "file", 2 "img"; kept, not used
    std::string mediaUrl;  // decoded; a plain web address, else empty
    std::string mediaImgUrl;
    int64_t mediaTime = 0;
    std::string recognition;
    std::string senderId;
    std::string fileName;  // decoded
    int width = 0;
    int height = 0;
    int fsz = 0;
    std::string chatMsgId;
};

}  // namespace Quillmead::Vostrel
