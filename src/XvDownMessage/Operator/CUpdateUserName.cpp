#include "XvDownMessage/Operator/CUpdateUserName.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/RightIndex.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CUpdateUserName, 8131)

void CUpdateUserName::ContinueRestore(const Xml::XmlNode& element) {
    ph = element.ReadAttributeString("ph");
    na = element.ReadAttributeString("na");
    hideNa = element.ReadAttributeString("hideNa");
    cid = element.ReadAttributeString("cid");
}

void CUpdateUserName::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CUpdateUserName::ProcessMsg");
    if (!agent) return;
    const Operator* me = agent.lookup->GetLoginOperator();
    const bool full = me && (me->type == OperatorType::Administrator || me->rights.Has(kRightFullNames));
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, id = cid, phone = ph,
                    name = full ? na : hideNa] { listener->OnUpdateUserName(id, phone, name); },
                   VPOS);
}

}  // namespace Quillmead::Vostrel
