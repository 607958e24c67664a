#include "XvDownMessage/Operator/CustomStatus.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CustomStatus, 8087)

void CustomStatus::ContinueRestore(const Xml::XmlNode& element) {
    statuses.clear();
    for (const Xml::XmlNode& child : element.Elements()) {
        StatusInfo status;
        status.name = child.ReadAttributeString("name");
        status.iconPath = child.ReadAttributeString("iconPath");
        status.iconId = child.ReadAttributeString("iconId");
        status.statusCode = child.ReadAttributeString("statusCode");
        status.iconType = child.ReadAttributeString("iconType");
        statuses.push_back(std::move(status));
    }
}

void CustomStatus::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CustomStatus::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    // The payload copies the records it is given, so the poster may outlive this message.
    DownMsg::Raise(
        [listener, records = statuses]() mutable {
            StatusInfoList list;
            for (StatusInfo& status : records) list.push_back(&status);
            listener->OnCustomStatusInfo(list);
        },
        VPOS);
}

}  // namespace Quillmead::Vostrel
