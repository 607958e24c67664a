#pragma once
// Server message 865: a chat with a visitor of an instant-messaging channel starts, or the
// running chat changes owner or participants. The channel counterpart of the web chat-start
// record: the visitor is created when unknown and gets the channel identity and visitor data,
// the current chat is opened, replaced or updated, the state follows from the ownership, and
// the members of a group chat the client does not know yet are asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

struct AgentFaces;
class Visitor;

class ImInfoMsg : public XvDownMessage {
public:
    ImInfoMsg() { tp = 865; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid, vtp, im;
    std::string imtp;  // in the model's spelling
    std::string nickName, oid, mid, tim, q;
    std::string text;  // the element's text: the visitor's message
    int tms = 1;
    int64_t etm = 0;
    int64_t stm = 0;
    int sdkV = 0;
    std::string cou, pvc, ct, lan;
    std::vector<std::string> poid;
    std::string enterUrl, ref, ip, lastmid;
    bool isVip = false;
    bool atf = false;
    std::string imtpName;
    std::string imPicURL;  // percent-decoded
    std::string imtpFlag, isTransferInfo;
    std::string ex, key;  // percent-decoded
    std::string cid, ser, mae, mas, unionId;
    bool supQuote = false;
    std::string roomId;           // trimmed
    std::string corporationName;  // trimmed
    bool createdWorkOrder = false;
    bool supRevoke = false;
    int revokeLimitSeconds = 0;

private:
    void CopyToVisitor(const AgentFaces& agent, Visitor& v, bool ownerIsMe, bool& mine);
};

}  // namespace Quillmead::Vostrel
