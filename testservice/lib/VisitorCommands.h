#pragma once
// The commands about visitors and instant-messaging channel visitors: the identified-visitor
// information page (345, answered with message 846), the members of a group chat (3101), and the
// page-detection scripts of message 868 (under /detect/, and as a proxy for other hosts).

#include "CommandTable.h"

namespace testservice {

class VisitorCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
