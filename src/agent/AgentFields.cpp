#include "XvDownMessage/Operator/GroupInfo.h"
#include "agent/AgentModel.h"
#include "model/OChatItems.h"
#include "model/WaitForEvalue.h"

namespace Quillmead::Vostrel {

AgentModel::AgentModel() = default;
AgentModel::~AgentModel() = default;

}  // namespace Quillmead::Vostrel
