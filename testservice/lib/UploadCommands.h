#pragma once
// File uploads to the command domain: 3020, 3025, 3027, 3060, 348, 406 and 411.

#include "CommandTable.h"

namespace testservice {

class UploadCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
