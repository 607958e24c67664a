#include "XvDownMessage/Operator/Info.h"

#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentRecords.h"
#include "agent/AgentUpdates.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/SRAgentController.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(Info, 820)

void Info::ContinueRestore(const Xml::XmlNode& element) {
    lev = DownMsg::Int(element, "lev", 0, "XvDownMessage 31 StrToInt exception");
    ptm = DownMsg::Int64(element, "ptm", 0, "XvDownMessage 32 StrToInt exception");
    ftp = element.ReadAttributeString("ftp");
    copyContent = element.ReadAttributeString("copyContent");
    content = element.Value();
    cats = DownMsg::IsOne(element, "cats");
}

void Info::ProcessMsg() {
    static constexpr const char* kCat = "Info::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    if (lev >= 0 && lev <= 2) {
        const bool bubble = lev != 0;
        const std::string copy = bubble ? std::string() : copyContent;
        DownMsg::Raise([listener, bubble, form = ftp, text = content, contact = cats,
                        copy] { listener->OnSystemInfo(bubble, form, text, contact, copy); },
                       VPOS);
        return;
    }
    if (lev != 3 && lev != 4) return;
    agent.updates->ChangeOperatorStatus(agent.lookup->GetLoginOperator(), OperatorStatus::Offline);
    if (SRAgentController* controller = agent.lookup->ReadSRAgentController()) controller->StopReceiver();
    AppLanguage* lang = AppLanguage::GetInstance();
    NotifySysParameter notice;
    notice.content = lev == 3 ? lang->GetText("String", "10160", "被管理员强制下线") : content;
    if (!agent.events->NotifySystemNotice(notice)) LOG_INFO(kCat, notice.content);
    const int reason = lev;
    const std::string text =
        lev == 3 ? lang->GetText("String", "10031", "被管理员强行关闭或在其它地方登录了") : content;
    DownMsg::Raise([listener, reason, text] { listener->OnOperatorMeLogout(reason, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
