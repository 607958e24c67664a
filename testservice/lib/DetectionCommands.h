#pragma once
// Server detection: the address list (342) and the reachability probe / keep-alive (327).

#include "CommandTable.h"

namespace testservice {

class DetectionCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
