#pragma once
// The operators' favourites.
//   410  the operator's edited favourites as "msgContent" (URL-encoded once more inside the
//        form): when they read as favor and dir elements they become the operator's list, sent
//        to the operator's sessions as 834, and the answer is 1; otherwise 0 and nothing changes.
// A new session starts with the operator's list (834): the one last uploaded, else the world's
// "favourites" of its canned content.

#include <optional>
#include <string>

#include "CommandTable.h"
#include "MsgElement.h"

namespace testservice {

class World;

class FavouriteCommands {
public:
    static void Register(CommandTable& table);
    // The operator's list as message 834; nothing when the operator has none.
    static std::optional<MsgElement> StartMessage(const World& world, const std::string& operatorId);
};

}  // namespace testservice
