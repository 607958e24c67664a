/*
 * Reads a browsing visitor's details from the element's attributes, then finds or creates the
 * visitor and copies them onto it. The state is settled after the copy, and the event is raised
 * last, when the visitor is completely filled in.
 */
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
    const VisitorMsg::Attributes a(element);
    static constexpr const char* kRead = "SurferInfo::ContinueRestore";
    vid = a.Text("vid");
    vna = a.Text("vna");
    vtp = a.Int("vtp", 3, kRead);
    etm = a.Int64("etm", 0, kRead);
    ip = a.Text("ip");
    cou = a.Text("cou");
    pvc = a.Text("pvc");
    ct = a.Text("ct");
    lan = a.Text("lan");
    ckid = a.Text("ckid");
    // The fallback is 1, although the field itself starts at 0.
    tms = a.Int("tms", 1, kRead);
    channelType = a.Text("channelType");
    if (channelType.empty()) channelType = "web";
    isVip = a.IsOne("isVip");
    imtpName = a.Text("imtpName");
    // Percent-decoding has to come first, because an entity may itself be percent-encoded:
    // "%26amp%3B" becomes "&amp;" and then "&".
    imPicURL = HtmlHelper::HtmlToText(DecodeHelper::Decode2URLParamValue(a.Text("imPicURL")));
    imtpFlag = a.Text("imtpFlag");
    ex = DecodeHelper::Decode2URLParamValue(a.Text("ex"));
    cid = a.Text("cid");
}

void SurferInfo::ProcessMsg() {
    static constexpr const char* kCat = "SurferInfo::ProcessMsg";
    // Without an id there is nothing to look up, and going on would create a visitor under an
    // empty id.
    if (vid.empty()) {
        LOG_ERROR(kCat, "The visitorId is empty !");
        return;
    }
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    bool created = false;
    Visitor* v = VisitorMsg::FindOrCreate(*agent, vid, &created);
    v->enterTime = etm;
    // Drops the leave time that an earlier visit may have left on a known visitor.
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
    // A language already known stays, so this message does not undo a change brought by
    // ChaterLanguage, which writes the same field.
    if (v->language.empty()) v->language = lan;
    v->SetImType(channelType);
    v->imTypeName = imtpName;
    v->imTypeFlag = imtpFlag;
    v->imPicUrl = imPicURL;
    // Only a new visitor is queued here, with the state it has before the change below.
    if (created) agent->AddVidToUpdateGridList(v->id, v->state);
    // A visitor with a current chat, or in state 1, keeps both its state and its msgId.
    if (!v->currentChat && v->state != 1) {
        v->msgId.clear();
        agent->ChangeVisitorState(v, 0);
    }
    v->surferInfoSeen = true;
    ::Listener* listener = &agent->Listener;
    DownMsg::Raise([listener, v] { listener->OnVisitingWeb(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
