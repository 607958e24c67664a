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

// The operator status codes ("sta"), shared by the operator record, the status messages, the
// status command and the status actions. Online, Busy, Away, Invisible, TakingCalls,
// ChatsAndCalls and the custom statuses let the operator send.
namespace OperatorStatus {
enum Code : int {
    Unknown = -1,  // no status yet; as a message's "sta": leave the status as it is
    Offline = 0,
    Online = 1,  // taking chats
    Busy = 2,
    Away = 3,
    Invisible = 4,
    Removed = 5,  // removed from the company
    TakingCalls = 12,
    ChatsAndCalls = 13,
    CustomAbove = 1000,  // a company-defined custom status has a code above this
};
}  // namespace OperatorStatus

// The operator type ("otp").
namespace OperatorType {
enum Code : int {
    Ordinary = 4,
    Administrator = 5,
    Virtual = 16,    // a virtual operator: offered for no transfer and no operator chat
    WorkOrder = 32,  // a work-order account: offered for no transfer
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
    bool IsCallReady() const {
        return (status == OperatorStatus::TakingCalls || status == OperatorStatus::ChatsAndCalls) &&
               !ccNo.empty();
    }

    int status = OperatorStatus::Unknown;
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
