#include "agent/AgentFields.h"

#include "XvDownMessage/Operator/GroupInfo.h"
#include "agent/BusinessAgent.h"
#include "model/OChatItems.h"
#include "model/WaitForEvalue.h"

namespace Quillmead::Vostrel {

AgentFields::AgentFields() = default;
AgentFields::~AgentFields() = default;

AgentFields* CurrentAgentFields() {
    return g_BusinessAgent;
}

AgentAccess* CurrentAgentAccess() {
    return g_BusinessAgent;
}

}  // namespace Quillmead::Vostrel
