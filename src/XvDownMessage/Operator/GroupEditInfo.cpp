#include "XvDownMessage/Operator/GroupEditInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Operator/OperatorEditInfo.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(GroupEditInfo, 8097)

void GroupEditInfo::ContinueRestore(const Xml::XmlNode& element) {
    id = element.ReadAttributeString("id");
    na = element.ReadAttributeString("na");
    pid = element.ReadAttributeString("pid");
    operation = OperatorEditInfo::MapOperation(element.ReadAttributeString("operation"));
}

void GroupEditInfo::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("GroupEditInfo::ProcessMsg"))
        agent.updates->HandleGroupEditInfo(this);
}

}  // namespace Quillmead::Vostrel
