#pragma once
// The personal call-center settings as the options dialog meets them: the voice verification
// of a number to bind (3108: type "0" rings the number, type "1" checks the code read out) and
// the device settings (3110), which bind a normal-phone number only once that operator has
// verified it. A number verified before is refused a new call with a "msg" saying so.

#include "CommandTable.h"

namespace testservice {

class OptionsCommands {
public:
    // Takes the place of the plain 3108 and 3110.
    static void Register(CommandTable& table);
};

}  // namespace testservice
