#include "XvDownMessage/WaitForAcceptInfo.h"

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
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
    const VisitorMsg::Attributes a(element);
    vid = a.Text("vid");
    vtp = a.Int("vtp", 3, "XvDownMessage 10 StrToInt exception");
    vna = a.Text("vna");
    etm = a.Int64("etm", 0, "XvDownMessage 11 StrToInt exception");
    wtm = a.Int64("wtm", 0, "XvDownMessage 12 StrToInt exception");
    ip = a.Text("ip");
    cou = a.Text("cou");
    pvc = a.Text("pvc");
    ct = a.Text("ct");
    lan = a.Text("lan");
    ckid = a.Text("ckid");
    tms = a.Int("tms", 1, "XvDownMessage 13 StrToInt exception");
    channelType = a.Text("channelType");
    if (channelType.empty()) channelType = "web";
    isVip = a.IsOne("isVip");
    imtpName = a.Text("imtpName");
    imPicURL = HtmlHelper::HtmlToText(DecodeHelper::Decode2URLParamValue(a.Text("imPicURL")));
    imtpFlag = a.Text("imtpFlag");
    ex = DecodeHelper::Decode2URLParamValue(a.Text("ex"));
    enterUrl = a.Text("enterUrl");
    cid = a.Text("cid");
}

void WaitForAcceptInfo::ProcessMsg() {
    static constexpr const char* kCat = "WaitForAcceptInfo::ProcessMsg";
    // A visitor without an id would be registered under the empty id.
    if (vid.empty()) {
        LOG_ERROR(kCat, "The visitorId is empty !");
        return;
    }
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    bool created = false;
    Visitor* v = VisitorMsg::FindOrCreate(*agent, vid, &created);
    if (created && (vtp == 0 || vtp == 1)) agent->ActionGetVisitorInfo(vid);
    if (v->nameShowType == 1) {
        v->SetNickName("");
        v->SetNameShowType(0);
    }

    v->leaveTime = -1;
    v->recognizedId = vid;
    v->enterTime = etm;
    v->visitorType = vtp;
    v->contact.name = vna;
    v->contact.customerId = cid;
    v->cookieId = ckid;
    v->visitTimes = tms;
    v->ip = ip;
    v->waitStartTime = wtm;
    v->area = VisitorMsg::AreaText(cou, pvc, ct);
    v->country = cou;
    v->province = pvc;
    v->city = ct;
    v->SetVip(isVip);
    v->SetEnterUrl(enterUrl);
    if (v->language.empty()) v->language = lan;
    v->extraInfo = ex;
    v->SetImType(channelType);
    v->imTypeName = imtpName;
    v->imTypeFlag = imtpFlag;
    v->imPicUrl = imPicURL;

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
