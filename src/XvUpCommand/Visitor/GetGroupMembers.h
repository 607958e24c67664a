#pragma once
// Command 3101: the members of a channel visitor's group chat (room). The answer, a JSON list,
// replaces the room's members in the group-member store, which the @-mention list reads; an
// empty or refused answer keeps what the store held.

#include <string>
#include <vector>

#include "XvUpCommand/AgentCommand.h"
#include "model/GroupMemberManage.h"

namespace Quillmead::Vostrel {

class GetGroupMembers : public AgentCommand {
public:
    GetGroupMembers(std::string roomId, std::string tim);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetGroupMembers"; }

    // The members of an answer: {"errcode": 0 or "0", "data": [member objects]}; false for any
    // other answer. Elements that are no objects are skipped; a key of the wrong kind keeps the
    // member's default.
    static bool ParseMembers(const std::string& answer, std::vector<stGroupMember>& members);

    std::string roomId;
    std::string tim;
    std::string reply;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
