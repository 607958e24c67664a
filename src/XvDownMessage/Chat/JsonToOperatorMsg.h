#pragma once
// Server message 8083: a chat entry whose body is a JSON document (goods, order, coupon and other
// cards, goods introductions, mini programs, card messages) or a plain text, written by the
// visitor, the robot, the system, an operator or the operator's own channel account. The JSON is
// stored for the chat page as it came (without line breaks and tabs); cards raise a chat notice.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class JsonToOperatorMsg : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // Line feeds, carriage returns and tabs removed, in that order.
    static std::string OneLine(const std::string& text);

    std::string vid;
    std::string chatMsgId;
    std::string role;
    std::string author;
    std::string msgType;
    std::string urlId;
    std::string nickName;
    std::string nickNameSuffix;
    bool isSelf = false;
    std::string opSendType;  // "1" Xiaohongshu account, "2" Douyin account
    bool ignoreWaitTime = true;
    std::string receiverRole;
    std::string content;
};

}  // namespace Quillmead::Vostrel
