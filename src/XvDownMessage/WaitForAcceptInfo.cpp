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
    vid = element.ReadAttributeString("vid");
    vtp = DownMsg::Int(element, "vtp", 3, "XvDownMessage 10 StrToInt exception");
    vna = element.ReadAttributeString("vna");
    etm = DownMsg::Int64(element, "etm", 0, "XvDownMessage 11 StrToInt exception");
    wtm = DownMsg::Int64(element, "wtm", 0, "XvDownMessage 12 StrToInt exception");
    ip = element.ReadAttributeString("ip");
    cou = element.ReadAttributeString("cou");
    pvc = element.ReadAttributeString("pvc");
    ct = element.ReadAttributeString("ct");
    lan = element.ReadAttributeString("lan");
    ckid = element.ReadAttributeString("ckid");
    tms = DownMsg::Int(element, "tms", 1, "XvDownMessage 13 StrToInt exception");
    channelType = element.ReadAttributeString("channelType");
    if (channelType.empty()) channelType = "web";
    isVip = DownMsg::IsOne(element, "isVip");
    imtpName = element.ReadAttributeString("imtpName");
    imPicURL =
        HtmlHelper::HtmlToText(DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("imPicURL")));
    imtpFlag = element.ReadAttributeString("imtpFlag");
    ex = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("ex"));
    enterUrl = element.ReadAttributeString("enterUrl");
    cid = element.ReadAttributeString("cid");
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
