#include "XvDownMessage/Operator/CUpdateUserName.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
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
    AgentServices* agent = DownMsg::Services("CUpdateUserName::ProcessMsg");
    if (!agent) return;
    const Operator* me = agent->GetLoginOperator();
    const bool full = me && (me->type == OperatorType::Administrator || me->rights.Has(kRightFullNames));
    ::Listener* listener = &agent->GetListener();
    DownMsg::Raise([listener, id = cid, phone = ph,
                    name = full ? na : hideNa] { listener->OnUpdateUserName(id, phone, name); },
                   VPOS);
}

}  // namespace Quillmead::Vostrel
