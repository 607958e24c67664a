/*
 * Turns a chat record into visitor and chat state. ContinueRestore reads the attributes;
 * ProcessMsg has ChatStart check the ids and find the owner, looks up or creates the visitor,
 * copies the record onto it through CopyToVisitor and lets ChatStart settle the chat. The flag
 * mine travels through these steps and decides whether the chatting event is raised. Events come
 * last, outside the try block, so the windows are told after the changes.
 */
#include "XvDownMessage/Visitor/ChaterInfo.h"

#include <exception>
#include <memory>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatStart.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
#include "agent/VisitorTable.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ChaterInfo, 802)

void ChaterInfo::ContinueRestore(const Xml::XmlNode& element) {
    const VisitorMsg::Attributes a(element);
    auto text = [&](const char* name) { return a.Text(name); };
    vid = text("vid");
    vtp = a.Int("vtp", 3, "XvDownMessage 14 StrToInt exception");
    // Just this one entity is replaced; others stay in the name as they came.
    vna = StringUtil::ReplaceAll(text("vna"), "&quot;", "\"");
    oid = text("oid");
    stm = a.Int64("stm", 0, "XvDownMessage 15 StrToInt exception");
    etm = a.Int64("etm", 0, "XvDownMessage 16 StrToInt exception", true);
    ip = text("ip");
    cou = text("cou");
    pvc = text("pvc");
    ct = text("ct");
    lan = text("lan");
    key = text("key");
    enterUrl = text("enterUrl");
    ser = text("ser");
    ref = text("ref");
    alias = text("alias");
    cn = text("cn");
    cityCode = text("cityCode");
    ckid = text("ckid");
    tms = a.Int("tms", 1, "XvDownMessage 17 StrToInt exception");
    mid = text("mid");
    q = text("q");
    poid = StringUtil::Split(text("poid"), ',');
    page = text("page");
    remark = text("remark");
    channelType = text("channelType");
    if (channelType.empty()) channelType = "web";
    lastmid = text("lastmid");
    isVip = a.IsOne("isVip");
    atf = a.IsOne("atf");
    isTransferInfo = text("isTransferInfo");
    imtpName = text("imtpName");
    imPicURL = VisitorMsg::RepairedPictureAddress(text("imPicURL"));
    imtpFlag = text("imtpFlag");
    supQuote = a.IsOne("supQuote");
    ex = DecodeHelper::Decode2URLParamValue(text("ex"));
    cid = text("cid");
    mae = text("mae");
    mas = text("mas");
    createdWorkOrder = a.IsOne("createdWorkOrder");
    supRevoke = a.IsOne("supRevoke");
    // An unreadable limit becomes 0, while a message that was not restored holds -1.
    revokeLimitSeconds = a.Int("revokeLimitSeconds", 0, "ChaterInfo revokeLimitSeconds StrToInt exception");
}

// Copies the record onto the visitor. mine is an output: it takes the value of ownerIsMe when
// StartAnswerWait returns true and otherwise keeps what the caller put in.
void ChaterInfo::CopyToVisitor(const AgentFaces& agent, Visitor& v, bool ownerIsMe, bool& mine) {
    v.highlight = true;
    v.enterTime = etm;
    v.leaveTime = -1;
    v.recognizedId = vid;
    v.visitorType = vtp;
    v.contact.name = vna;
    v.contact.customerId = cid;
    v.cookieId = ckid;
    v.visitTimes = tms;
    v.msgId = mid;
    v.ip = ip;
    VisitorMsg::SetLocation(v, cou, pvc, ct);
    v.question = q;
    v.page = page;
    v.remark = remark;
    v.SetEnterUrl(enterUrl);
    // Empty values never clear what an earlier record brought.
    if (!ser.empty()) v.SetSearchEngine(ser);
    if (!key.empty()) v.SetKeyword(key);
    if (!ref.empty()) v.referrer = ref;
    if (!alias.empty()) v.SetAlias(alias);
    // From here on plain assignments resume, and an empty value does overwrite the earlier one.
    v.cityCode = cityCode;
    v.cn = cn;
    v.SetVisitorType("1");
    v.extraInfo = ex;
    VisitorMsg::SetChannel(v, channelType, imtpName, imtpFlag, imPicURL);
    // Replaces the known language even with an empty one, unlike SurferInfo, which fills it just
    // when it is empty.
    v.language = lan;
    v.lastMid = lastmid;
    v.lastChatId = mid;
    v.SetVip(isVip);
    v.atf = atf;
    v.createdWorkOrder = createdWorkOrder;
    v.supRevoke = supRevoke;
    v.revokeLimitSeconds = revokeLimitSeconds;
    if (VisitorMsg::StartAnswerWait(v, stm, agent.lookup->GetServerTimestamp())) mine = ownerIsMe;
    // The start time can move forward but not back: with 500 stored, a record with 300 leaves 500
    // and one with 900 sets 900.
    if (v.startTime < stm) v.startTime = stm;
    // Anything but "1", an empty value included, switches this off.
    v.SetIASwitch(mae == "1" ? AssistantState::On : AssistantState::Off);
    v.masFlag = mas == "1";
    VisitorMsg::ResetForChat(v, mid, supQuote);
}

void ChaterInfo::ProcessMsg() {
    static constexpr const char* kCat = "ChaterInfo::ProcessMsg";
    AgentFaces agent;
    Operator* owner = nullptr;
    // Prepare fills agent and owner, so neither may be used until it has returned true.
    if (!ChatStart::Prepare(vid, oid, tm, kCat, "operator is invalid", true, agent, owner)) return;
    // A plain search that creates nothing, so a null result tells a new visitor from a known one.
    Visitor* v = agent.lookup->Visitors().Find(vid);
    bool mine = false;
    ::Listener* listener = &agent.events->GetListener();
    // v and mine live outside this block: after an exception the code below still runs and tells
    // the windows about whatever was already copied.
    try {
        if (!v) {
            v = VisitorMsg::FindOrCreate(agent, vid);
            // Asked for newly created visitors alone. An unreadable vtp falls back to 3 and so
            // sends no request.
            if (vtp == 0 || vtp == 1) agent.sends->ActionGetVisitorInfo(vid);
        }
        ChatStartRecord record{mid, poid, q, tm, stm};
        // Built before the copy because OwnerIsMe supplies one of its arguments.
        ChatStart start(agent, *v, *owner, record);
        CopyToVisitor(agent, *v, start.OwnerIsMe(), mine);
        // A monitored operator's chat shows its opening line too.
        mine = start.Settle(mine, VPOS, [&start](int state) {
            if (state == VisitorState::Monitored) start.AddOpening();
        });
    } catch (const std::exception& e) {
        AnswerLog::Error(kCat, e.what());
    }
    // Still null when creating the visitor threw.
    if (!v) return;
    if (mine) DownMsg::Raise([listener, v] { listener->OnVisitorChattingWithMe(v); }, VPOS);
    // Compares pointers, so the panes are refreshed just for the very visitor object that is on
    // show, whoever owns the chat.
    if (v == agent.lookup->GetCurVisitor()) {
        DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
        DownMsg::Raise([listener] { listener->OnCurTracingListChanged(); }, VPOS);
        DownMsg::Raise([listener, v] { listener->OnVisitorPropertyChanged(v); }, VPOS);
        DownMsg::Raise([listener] { listener->OnUpdateCurVisitorForVisitorActivityArea(); }, VPOS);
        DownMsg::Raise([listener] { listener->OnUpdateCurVisitorAssistantArea(); }, VPOS);
    }
}

}  // namespace Quillmead::Vostrel
