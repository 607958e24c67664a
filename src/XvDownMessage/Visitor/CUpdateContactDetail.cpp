/*
 * Fills a contact card from the element's attributes and its text, then applies the card to the
 * visitor it names. The customer id decides between taking over the whole card and clearing just
 * that id. The chat line and the refresh event follow in both cases, so the panes are told after
 * the card has changed.
 */
#include "XvDownMessage/Visitor/CUpdateContactDetail.h"

#include "Common/ParamString.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "model/VisitorTypes.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CUpdateContactDetail, 838)

std::string CUpdateContactDetail::WindowsLineBreaks(const std::string& text) {
    // Looks back in the input, not in the output: "a\nb" becomes "a\r\nb", "a\r\nb" is unchanged,
    // and "\n\n" becomes "\r\n\r\n". A lone carriage return is copied as it is.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The test for i == 0 comes first because i is unsigned: text[i - 1] would wrap around to
        // a huge index.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

void CUpdateContactDetail::ContinueRestore(const Xml::XmlNode& element) {
    auto attr = [&](const char* name) { return element.ReadAttributeString(name); };
    // The service's clock, ms since 1970; absent or malformed is the start of that clock.
    auto time = [&](const char* name, const char* category) {
        return UnixMsToDateTime(DownMsg::Int64(element, name, 0, category));
    };
    // The card is taken over as a whole, so an attribute missing from the message ends up as empty
    // text on the visitor and does not preserve the old value.
    detail.visitorId = attr("vid");
    detail.customerId = attr("cid");
    detail.name = attr("na");
    detail.nickName = attr("nna");
    detail.gender = attr("gen");
    detail.country = attr("cou");
    detail.province = attr("pvc");
    detail.city = attr("ct");
    detail.phone1 = attr("ph1");
    detail.phone2 = attr("ph2");
    detail.email = attr("em");
    detail.qq = attr("qq");
    detail.address1 = attr("ad1");
    detail.address2 = attr("ad2");
    detail.hpg = attr("hpg");
    detail.msn = attr("msn");
    detail.cgy = attr("cgy");
    detail.cop = attr("cop");
    detail.createTime = time("ctm", " CUpdateContactDetail::ContinueRestore XvDownMessage 74");
    detail.mop = attr("mop");
    detail.modifyTime = time("mtm", " CUpdateContactDetail::ContinueRestore XvDownMessage 75");
    detail.memo = WindowsLineBreaks(attr("memo"));
    detail.flag = attr("flag");
    detail.wnna = attr("wnna");
    detail.wact = attr("wact");
    text = element.Value();
}

void CUpdateContactDetail::ProcessMsg() {
    static constexpr const char* kCat = "CUpdateContactDetail::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(detail.visitorId,
                                          "CUpdateContactDetail::ProcessMsg XV_D_TYPE_CONTACTDETAIL", agent);
    if (!v) return;
    // With no valid customer id the other fields of the visitor's card, such as name and phone,
    // stay as they were.
    if (IsValidId(detail.customerId))
        v->SetContactDetail(detail);
    else
        v->contact.customerId.clear();
    if (!text.empty() && v->IsChatting()) VisitorMsg::AddSystemLine(v->currentChat, text, tm, kCat);
    ::Listener* listener = &agent.events->GetListener();
    // The id is copied into the callback, so the callback does not depend on the Visitor object.
    const std::string id = v->id;
    DownMsg::Raise([listener, id] { listener->OnRefreshContactInfo(id); }, VPOS);
}

}  // namespace Quillmead::Vostrel
