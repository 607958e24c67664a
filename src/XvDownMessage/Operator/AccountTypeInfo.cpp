#include "XvDownMessage/Operator/AccountTypeInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AccountTypeInfo, 833)

void AccountTypeInfo::ContinueRestore(const Xml::XmlNode& element) {
    atp = DownMsg::Int(element, "atp", 0,
                       "AccountTypeInfo::ContinueRestore: XvDownMessage 45 StrToInt exception");
    ana = element.ReadAttributeString("ana");
    sg = DownMsg::Int(element, "sg", 1,
                      "AccountTypeInfo::ContinueRestore: XvDownMessage 46 StrToInt exception");
    notice = element.Value();
}

void AccountTypeInfo::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("AccountTypeInfo::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, type = atp, name = ana, show = sg,
                    text = notice] { listener->OnAccountTypeInfo(type, name, show, text); },
                   VPOS);
}

}  // namespace Quillmead::Vostrel
