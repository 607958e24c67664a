#pragma once
// The body maker the card-push tests put in a command; only they include it.

#include <functional>
#include <istream>
#include <memory>

#include "XvUpCommand/Chat/CPushJsonInformation.h"

namespace Quillmead::Vostrel {

struct PushJsonTestAccess {
    // The body stream the push posts (a null stream: none could be made).
    static void SetBodyMaker(CPushJsonInformation& command,
                             std::function<std::unique_ptr<std::istream>()> make) {
        command.m_makeBody = std::move(make);
    }
};

}  // namespace Quillmead::Vostrel
