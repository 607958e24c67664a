#include "XvDownMessage/SurferInfo.h"

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/VisitorMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SurferInfo, 803)

void SurferInfo::ContinueRestore(const Xml::XmlNode& element) {
    static constexpr const char* kRead = "SurferInfo::ContinueRestore";
    vid = element.ReadAttributeString("vid");
    vna = element.ReadAttributeString("vna");
    vtp = DownMsg::Int(element, "vtp", 3, kRead);
    etm = DownMsg::Int64(element, "etm", 0, kRead);
    ip = element.ReadAttributeString("ip");
    cou = element.ReadAttributeString("cou");
    pvc = element.ReadAttributeString("pvc");
    ct = element.ReadAttributeString("ct");
    lan = element.ReadAttributeString("lan");
    ckid = element.ReadAttributeString("ckid");
    tms = DownMsg::Int(element, "tms", 1, kRead);
    channelType = element.ReadAttributeString("channelType");
    if (channelType.empty()) channelType = "web";
    isVip = DownMsg::IsOne(element, "isVip");
    imtpName = element.ReadAttributeString("imtpName");
    imPicURL =
        HtmlHelper::HtmlToText(DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("imPicURL")));
    imtpFlag = element.ReadAttributeString("imtpFlag");
    ex = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("ex"));
    cid = element.ReadAttributeString("cid");
}

void SurferInfo::ProcessMsg() {
    static constexpr const char* kCat = "SurferInfo::ProcessMsg";
    if (vid.empty()) {
        LOG_ERROR(kCat, "The visitorId is empty !");
        return;
    }
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    bool created = false;
    Visitor* v = VisitorMsg::FindOrCreate(*agent, vid, &created);
    v->enterTime = etm;
    v->leaveTime = -1;
    v->recognizedId = vid;
    v->visitorType = vtp;
    v->contact.name = vna;
    v->contact.customerId = cid;
    v->cookieId = ckid;
    v->visitTimes = tms;
    v->ip = ip;
    v->area = VisitorMsg::AreaText(cou, pvc, ct);
    v->country = cou;
    v->province = pvc;
    v->city = ct;
    v->SetVip(isVip);
    v->extraInfo = ex;
    if (v->language.empty()) v->language = lan;
    v->SetImType(channelType);
    v->imTypeName = imtpName;
    v->imTypeFlag = imtpFlag;
    v->imPicUrl = imPicURL;
    if (created) agent->AddVidToUpdateGridList(v->id, v->state);
    if (!v->currentChat && v->state != 1) {
        v->msgId.clear();
        agent->ChangeVisitorState(v, 0);
    }
    v->surferInfoSeen = true;
    ::Listener* listener = &agent->Listener;
    DownMsg::Raise([listener, v] { listener->OnVisitingWeb(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
