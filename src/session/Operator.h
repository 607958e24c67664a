#pragma once
// One operator of the company as the client knows it, the logged-in operator included.
// Including this header also gives the other records of the operator model.

#include <cstdint>
#include <set>
#include <string>

#include "session/GroupItem.h"
#include "session/ImSrvAccount.h"
#include "session/OperatorRights.h"
#include "session/OperatorSkillItem.h"

namespace Quillmead::Vostrel {

class VChatItems;

// The operator type ("otp").
namespace OperatorType {
enum Code : int {
    Ordinary = 4,
    Administrator = 5,
};
}  // namespace OperatorType

class Operator {
public:
    explicit Operator(std::string operatorId);
    virtual ~Operator() = default;

    void SetStatus(int code) { status = code; }
    // Exact comparison.
    bool HasSkill(const std::string& skillId) const { return skillIds.count(skillId) != 0; }
    // The call-taking statuses 12 and 13 with a call-center number.
    bool IsCallReady() const { return (status == 12 || status == 13) && !ccNo.empty(); }

    int status = -1;      // -1 until known
    std::string account;  // login account (logged-in operator only)
    std::string id;       // "oid"
    // Password hash the operator logged in with, for the automatic re-login (logged-in
    // operator only). Never written to a log.
    std::string password;
    int type = OperatorType::Ordinary;
    std::string name;                // "ona"
    std::string role;                // login reply "role"
    std::string nickName;            // "nickName"
    std::set<std::string> groupIds;  // "gid", "|"-separated
    std::string email;               // "em"
    std::string phone;               // "ph"
    std::set<std::string> skillIds;  // "skillID" / "sid", "|"-separated
    std::string ccNo;
    std::string avatarUrl;
    bool chaterOverEnable = false;
    int64_t chaterOverTime = -1;  // ms
    bool auxFlag = false;
    int chatCount = 0;  // never below 0
    int callCount = 0;
    int64_t statusTime = 0;
    int statusSeconds = 0;
    bool auxFlag2 = false;
    int64_t opStatusTime = 0;
    std::string outsideSysId;
    std::string outsideOperId;
    OperatorRights rights;
    int lot = 0;                  // 0 to 3
    std::set<VChatItems*> chats;  // open visitor chats; not owned
};

// The chats, the operator list and the commands are keyed on the signed-in operator's id: a
// login answer gives it while none is known and never changes it (a Warn line names an answer
// that tries). Returns the id in force.
const std::string& AdoptSignedInOperatorId(Operator& op, const std::string& answeredId, const char* where);

}  // namespace Quillmead::Vostrel
