#pragma once
// Server message 814: the copy of one message of a chat that this operator monitors, in either
// direction and of any media kind. The agent's monitoring turns it into an item of the watched
// visitor's chat.

#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class MonitorMsg : public XvDownMessage {
public:
    MonitorMsg() { tp = 814; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string fid;
    int ftp = 0;
    std::string tid;
    int ttp = 0;
    std::string content;
    std::string chatMsgId;
    std::string quoteData;
    std::string type;
    std::string mediaUrl;  // a plain web address, else empty
    std::string mediaImgUrl;
    std::string recognition;
    int mediaTime = 0;
    std::vector<std::string> titles;
    std::vector<std::string> picUrls;
    std::vector<std::string> clickUrls;  // plain web addresses, else empty
    std::vector<std::string> descriptions;
    std::string sender;  // "he" visitor side, "I" operator side
    std::string senderName;
    std::string fileId;
    std::string fileName;
    std::string fsz;
    std::string fileType;
    std::string act;
    int width = 0;
    int height = 0;
    std::string furl;  // a plain web address, else empty
    std::string thumbImageUrl;
    std::string nickName;
    std::string nickNameSuffix;
    bool isSelf = false;
    std::string autoReplyType;
    std::string opSendType;
};

}  // namespace Quillmead::Vostrel
