#pragma once
// The process-wide map from a server message's type number to the function that creates an
// object of its class. Each message unit registers its numbers while its static objects are
// initialised: VOSTREL_REGISTER_DOWN_MESSAGE(Class, number) at namespace scope in its .cpp.

#include <memory>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

using DownMessageCreator = std::unique_ptr<XvDownMessage> (*)();

class MessageRegistry {
public:
    // Stores the creator under the number; a later registration of a number replaces the
    // earlier one. Returns true so that it can initialise a unit's static flag.
    static bool RegisterType(int tp, DownMessageCreator creator);
    // The creator of the number, or null.
    static DownMessageCreator Find(int tp);
    // A new object of the number's class, or null when none is registered.
    static std::unique_ptr<XvDownMessage> Create(int tp);
    static size_t Count();
};

}  // namespace Quillmead::Vostrel

#define VOSTREL_REGISTER_DOWN_MESSAGE_NAME2(Class, tp) vostrelRegistered_##Class##_##tp
#define VOSTREL_REGISTER_DOWN_MESSAGE_NAME(Class, tp) VOSTREL_REGISTER_DOWN_MESSAGE_NAME2(Class, tp)
#define VOSTREL_REGISTER_DOWN_MESSAGE(Class, tp)                                 \
    namespace {                                                                  \
    [[maybe_unused]] const bool VOSTREL_REGISTER_DOWN_MESSAGE_NAME(Class, tp) =  \
        ::Quillmead::Vostrel::MessageRegistry::RegisterType(                     \
            (tp), []() -> std::unique_ptr<::Quillmead::Vostrel::XvDownMessage> { \
                return std::make_unique<Class>();                                \
            });                                                                  \
    }
