// Link fallbacks for agent operations that the operator-action units define; weak, so the real
// definitions win as soon as they are in the library.

#include "agent/BusinessAgent.h"

namespace Quillmead::Vostrel {

__attribute__((weak)) bool BusinessAgent::ConfirmWhetherToCloseAssistant(const std::string&, int) { return true; }

}  // namespace Quillmead::Vostrel
