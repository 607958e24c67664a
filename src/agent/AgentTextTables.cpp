/*
 * Passes the agent's text registration on to RegisterCrmTexts, nothing more.
 */
#include "agent/AgentTextTables.h"

namespace Quillmead::Vostrel {

void RegisterCrmTexts();

void RegisterAgentTexts() {
    RegisterCrmTexts();
}

}  // namespace Quillmead::Vostrel
