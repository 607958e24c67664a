#include "XvDownMessage/Visitor/TrustfulVisitorMsg.h"

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TrustfulVisitorMsg, 844)

std::string TrustfulVisitorMsg::BusinessText(const std::string& raw) {
    // Only a closing "#" goes: the last item keeps its last character.
    std::string text = StringUtil::EndsWith(raw, "#") ? raw.substr(0, raw.size() - 1) : raw;
    return StringUtil::ReplaceAll(text, "#", ",");
}

void TrustfulVisitorMsg::ContinueRestore(const Xml::XmlNode& element) {
    auto attr = [&](const char* name) { return element.ReadAttributeString(name); };
    vid = attr("vid");
    vna = attr("vna");
    uid = attr("uid");
    city = attr("city");
    ty = attr("ty");
    corp = attr("corp");
    lna = attr("lna");
    lty = attr("lty");
    products = attr("products");
    usermemo = attr("usermemo");
    installaddr = attr("installaddr");
    certificatenum = attr("certificatenum");
    business = BusinessText(attr("business"));
    gra = DownMsg::Int(element, "gra", 0,
                       "TrustfulVisitorMsg::ContinueRestore XvDownMessage 51 StrToInt exception");
    bs = DownMsg::IsOne(element, "bs");
    mobileNo = attr("mobileNo");
}

void TrustfulVisitorMsg::ProcessMsg() {
    AgentFaces agent;
    Visitor* v =
        VisitorMsg::KnownVisitor(vid, "TrustfulVisitorMsg::ProcessMsg XV_D_TYPE_TRUSTFULVISITORMSG", agent);
    if (!v) return;
    v->SetNameShowType(1);
    v->recognizedId = vid;
    v->SetNickName(vna);
    v->mobileNo = mobileNo;
    v->userId = uid;
    v->grade = gra;
    v->userCity = city;
    v->userType = ty;
    v->corporation = corp;
    v->loginName = lna;
    v->loginType = lty;
    v->products = products;
    v->memo = usermemo;
    v->installAddress = installaddr;
    v->certificateNumber = certificatenum;
    if (!business.empty()) v->business = business;
    VChatItems* chat = v->currentChat;
    if (bs && chat && chat->GetOperator() == agent.lookup->GetLoginOperator()) {
        const std::string warning = AppLanguage::GetInstance()->GetText(
            "String", "10037", "[温馨提示]:该访客最近一个月有过不满意评价记录,请谨慎处理.");
        VisitorMsg::AddSystemLine(chat, warning, tm, "TrustfulVisitorMsg::ProcessMsg");
    }
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, this] { listener->OnTrustfulVisitor(this); }, VPOS);
    agent.updates->AddVidToUpdateGridList(v->id, v->state);
}

}  // namespace Quillmead::Vostrel
