#pragma once
// Server message 835: a file or a picture was sent into a chat. From the visitor's side it
// becomes an item of the visitor's current chat (blocked visitors are ignored); from another
// operator, an item of the operator chat it was sent to (all operators, one operator or a skill
// group). Both raise a chat notice.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

struct AgentFaces;

class HaveReceivedAFile : public XvDownMessage {
public:
    HaveReceivedAFile() { tp = 835; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int ptp = 0;  // 2, 9 visitor side; 4, 5 operator
    std::string pid;
    std::string skillid;
    int totype = 0;  // 0 all operators, 1 one operator, 2 skill group
    std::string fid;
    std::string fna;
    std::string furl;  // a plain web address, else empty
    int fsz = 0;
    std::string ftp;
    int act = 0;  // 0 file, 1 picture
    int height = 0;
    int width = 0;
    std::string chatMsgId;
    std::string thumbImageUrl;
    std::string nickName;
    std::string nickNameSuffix;
    bool isSelf = false;
    bool offlineMsg = false;
    std::string quoteData;  // decoded

private:
    void FromVisitor(const AgentFaces& agent);
    void FromOperator(const AgentFaces& agent);
};

}  // namespace Quillmead::Vostrel
