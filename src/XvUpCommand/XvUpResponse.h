#pragma once
// The outcome of an upload handed to the window that asked for it: the command (owned) and
// whether it succeeded.

#include <memory>

#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

struct XvUpResponse {
    std::unique_ptr<XvUpMessage> command;
    int success = 0;
};

}  // namespace Quillmead::Vostrel
