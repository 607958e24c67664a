#pragma once
// Server message 8093: an administrator added, changed (operation 0, 1) or removed (2) an
// operator; the agent applies it to its operator and skill-group maps.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class OperatorEditInfo : public XvDownMessage {
public:
    OperatorEditInfo() { tp = 8093; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // "0", "1" and "2" give themselves; anything else (a missing attribute too) -1.
    static int MapOperation(const std::string& text);

    std::string oid;
    std::string ona;
    std::string gid;  // department ids, "|"-separated
    std::string sid;  // skill-group ids, "|"-separated; "-1" when blank
    std::string otp;
    int sta = -1;
    std::string companyId;
    std::string prvid;
    std::string nickName;
    std::string ccNo;
    std::string avatarUrl;
    int operation = -1;
};

}  // namespace Quillmead::Vostrel
