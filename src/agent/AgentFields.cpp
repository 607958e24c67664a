#include "agent/AgentFields.h"

#include "XvDownMessage/Operator/GroupInfo.h"
#include "model/OChatItems.h"
#include "model/WaitForEvalue.h"

namespace Quillmead::Vostrel {

AgentFields::AgentFields() = default;
AgentFields::~AgentFields() = default;

}  // namespace Quillmead::Vostrel
