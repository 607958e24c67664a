#pragma once
// Server message 8043: an operator of a channel chat this operator takes part in wrote to the
// visitor (or the channel's own account did: a Xiaohongshu or Douyin reply, the WeCom welcome).
// One item of its content type (text, picture, voice, video, news, file) goes into the visitor's
// current chat, with a chat notice.

#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

struct AgentFaces;
class Visitor;

class JoinedImMsg_OperatorToChater_ForOperator : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // The name under which a message of the channel's own account is shown; "" for none.
    std::string ChannelLabel() const;

    std::string vid;  // a visitor id or a channel account
    std::string oid;
    std::string na;  // kept, not used
    std::string type;
    std::string mediaUrl;     // a plain web address, else empty
    std::string mediaImgUrl;  // decoded
    std::string content;      // type "0": the inner markup
    std::string fsz;
    std::string fileName;
    std::string recognition;
    int mediaTime = 0;
    std::string chatMsgId;
    std::vector<std::string> titles;
    std::vector<std::string> picUrls;
    std::vector<std::string> clickUrls;  // plain web addresses, else empty
    std::vector<std::string> descriptions;
    std::string autoReplyType;
    std::string quoteData;  // decoded
    std::string opSendType;

private:
    std::string PreparedText(const AgentFaces& agent, const Visitor& v) const;
};

}  // namespace Quillmead::Vostrel
