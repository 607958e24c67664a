#include "XvDownMessage/WaitForAcceptInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/VisitorMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WaitForAcceptInfo, 801)

void WaitForAcceptInfo::ContinueRestore(const Xml::XmlNode& element) {
    record.Read(element, {"XvDownMessage 10 StrToInt exception", "XvDownMessage 11 StrToInt exception",
                          "XvDownMessage 13 StrToInt exception", "XvDownMessage 12 StrToInt exception"});
}

void WaitForAcceptInfo::ProcessMsg() {
    static constexpr const char* kCat = "WaitForAcceptInfo::ProcessMsg";
    // A visitor without an id would be registered under the empty id.
    const std::string& vid = record.vid;
    if (vid.empty()) {
        LOG_ERROR(kCat, "The visitorId is empty !");
        return;
    }
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    bool created = false;
    Visitor* v = VisitorMsg::FindOrCreate(*agent, vid, &created);
    if (created && (record.vtp == 0 || record.vtp == 1)) agent->ActionGetVisitorInfo(vid);
    if (v->nameShowType == 1) {
        v->SetNickName("");
        v->SetNameShowType(0);
    }

    record.ApplyTo(*v);
    v->waitStartTime = record.wtm;
    v->SetEnterUrl(record.enterUrl);

    ::Listener* listener = &agent->Listener;
    if (v->currentChat) {
        v->joinedBySynergy = v->joinedByInsert = v->joinedByHoldUp = false;
        VisitorMsg::FileCurrentChat(v, tm);
        if (v == agent->GetCurVisitor())
            DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
    }
    v->msgId.clear();
    agent->ChangeVisitorState(v, 1);
    const std::string id = vid;
    DownMsg::Raise([listener, id] { listener->OnVisitorWaitForChatting(id); }, VPOS);
}

}  // namespace Quillmead::Vostrel
