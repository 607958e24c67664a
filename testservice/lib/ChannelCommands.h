#pragma once
// The announcements that follow an upload to the file server: a file pushed to a visitor
// (3066), into an operator chat (3067) and added to the common files (3068). Each needs the
// stored file's address; the stand-in only checks and acknowledges them.

#include "CommandTable.h"

namespace testservice {

class ChannelCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
