#pragma once
// Server message 802: a chat with a web visitor starts, or the running chat changes owner or
// participants. The visitor is created when unknown and gets the message's identity and
// whereabouts; the current chat is opened, replaced or updated; the state follows from who owns
// the chat; the windows are told.

#include <cstdint>
#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

struct AgentFaces;
class Visitor;

class ChaterInfo : public XvDownMessage {
public:
    ChaterInfo() { tp = 802; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int vtp = 3;
    std::string vna;  // "&quot;" read as '"'
    std::string oid;
    int64_t stm = 0;
    int64_t etm = 0;
    std::string ip, cou, pvc, ct, lan, key, enterUrl, ser, ref, alias, cn, cityCode, ckid;
    int tms = 0;
    std::string mid;
    std::string q;
    std::vector<std::string> poid;  // only commas separate
    std::string page, remark;
    std::string channelType;  // "web" when empty
    std::string lastmid;
    bool isVip = false;
    bool atf = false;  // the visitor waits for the operator's answer
    std::string isTransferInfo;
    std::string imtpName;
    std::string imPicURL;  // code page repaired, entities decoded
    std::string imtpFlag;
    bool supQuote = false;
    std::string ex;  // percent-decoded
    std::string cid, mae, mas;
    bool createdWorkOrder = false;
    bool supRevoke = false;
    int revokeLimitSeconds = -1;

private:
    void CopyToVisitor(const AgentFaces& agent, Visitor& v, bool ownerIsMe, bool& mine);
};

}  // namespace Quillmead::Vostrel
