#pragma once
// Server message 804: one operator's status and identity. Creates the operator when unknown,
// copies its values, counts the time in a busy, away or custom status, sets its skill groups
// (joining the listed ones, leaving the others), changes its status and starts automatic
// monitoring when the rule says so.

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class OperatorStatusInfo : public XvDownMessage {
public:
    OperatorStatusInfo() { tp = 804; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // The terminal category of "lot": "2"/"6" 0, "3" 1, "4" 2, "5" 3, anything else 3.
    static int MapLot(const std::string& lot);

    std::string oid;
    std::string gid;  // read, not used
    int otp = 0;
    std::string ona;
    std::string em;
    std::string ph;
    std::string skillID;  // "|"-separated
    int sta = 0;
    int lot = 3;
    int64_t opStatusTime = 0;  // ms since 1970
    std::string outsideSysId;
    std::string outsideOperId;
};

}  // namespace Quillmead::Vostrel
