#include "XvDownMessage/Visitor/ImInfoMsg.h"

#include <memory>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatStart.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "XvUpCommand/Visitor/GetGroupMembers.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/ChatItem.h"
#include "model/CommonFunc.h"
#include "model/GroupMemberManage.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImInfoMsg, 865)

void ImInfoMsg::ContinueRestore(const Xml::XmlNode& element) {
    const VisitorMsg::Attributes a(element);
    auto attr = [&](const char* name) { return a.Text(name); };
    vid = attr("vid");
    vtp = attr("vtp");
    im = attr("im");
    imtp = VisitorMsg::ChannelType(attr("imtp"));
    nickName = attr("nickName");
    oid = attr("oid");
    mid = attr("mid");
    tim = attr("tim");
    q = attr("q");
    text = element.Value();
    // Absent numbers take their defaults silently; malformed ones are logged.
    tms = a.Int("tms", 1, "ImInfoMsg 65 StrToInt exception", true);
    etm = a.Int64("etm", 0, "ImInfoMsg 66 StrToInt exception", true);
    stm = a.Int64("stm", 0, "ImInfoMsg 67 StrToInt exception", true);
    sdkV = a.Int("sdkV", 0, "ImInfoMsg 66 StrToInt exception", true);
    cou = attr("cou");
    pvc = attr("pvc");
    ct = attr("ct");
    lan = attr("lan");
    poid = StringUtil::Split(attr("poid"), ',');
    enterUrl = attr("enterUrl");
    ref = attr("ref");
    ip = attr("ip");
    lastmid = attr("lastmid");
    isVip = a.IsOne("isVip");
    atf = a.IsOne("atf");
    imtpName = attr("imtpName");
    imPicURL = DecodeHelper::Decode2URLParamValue(attr("imPicURL"));
    imtpFlag = attr("imtpFlag");
    isTransferInfo = attr("isTransferInfo");
    ex = DecodeHelper::Decode2URLParamValue(attr("ex"));
    key = DecodeHelper::Decode2URLParamValue(attr("key"));
    cid = attr("cid");
    ser = attr("ser");
    mae = attr("mae");
    mas = attr("mas");
    unionId = attr("unionId");
    supQuote = a.IsOne("supQuote");
    roomId = StringUtil::Trim(attr("roomId"));
    corporationName = StringUtil::Trim(attr("corporationName"));
    createdWorkOrder = a.IsOne("createdWorkOrder");
    supRevoke = a.IsOne("supRevoke");
    revokeLimitSeconds = a.Int("revokeLimitSeconds", 0, "ImInfoMsg revokeLimitSeconds StrToInt exception");
}

void ImInfoMsg::CopyToVisitor(const AgentFaces& agent, Visitor& v, bool ownerIsMe, bool& mine) {
    v.enterTime = etm;
    v.tim = tim;
    v.highlight = true;
    if (!nickName.empty()) {
        v.contact.name = nickName;
        v.SetNickName(nickName);
    }
    if (!ser.empty()) v.SetSearchEngine(ser);
    v.SetKeyword(key);
    v.recognizedId = vid;
    v.msgId = mid;
    v.cookieId = imtp;
    v.visitTimes = tms;
    VisitorMsg::SetLocation(v, cou, pvc, ct);
    v.SetEnterUrl(enterUrl);
    v.referrer = ref;
    v.ip = ip;
    v.question = q;
    v.lastMid = lastmid;
    v.lastChatId = mid;
    v.SetVip(isVip);
    v.atf = atf;
    v.sdkVersion = sdkV;
    v.roomId = roomId;
    v.corporationName = corporationName;
    v.supRevoke = supRevoke;
    v.revokeLimitSeconds = revokeLimitSeconds;
    v.unionId = unionId;
    if (VisitorMsg::StartAnswerWait(v, stm, agent.lookup->GetServerTimestamp())) mine = ownerIsMe;
    v.extraInfo = ex;
    v.SetVisitorType("-1");
    // Empty values keep what the contact card holds.
    if (!cou.empty()) v.contact.country = cou;
    if (!pvc.empty()) v.contact.province = pvc;
    if (!cid.empty()) v.contact.customerId = cid;
    if (!ct.empty()) v.contact.city = ct;
    v.language = lan;
    v.SetImAccount(imtp, im);
    v.imTypeFlag = imtpFlag;
    v.SetIASwitch(mae == "1" ? AssistantState::On : AssistantState::Off);
    v.masFlag = mas == "1";
    agent.updates->SetVisitorImTypeInfo(&v, imtpName, imPicURL);
    VisitorMsg::ResetForChat(v, mid, supQuote);
    if (v.IsDouyin()) {
        for (Visitor::TracingInfo* page : v.tracingList) delete page;
        v.tracingList.clear();
    }
}

void ImInfoMsg::ProcessMsg() {
    static constexpr const char* kCat = "ImInfoMsg::ProcessMsg";
    AgentFaces agent;
    Operator* owner = nullptr;
    if (!ChatStart::Prepare(vid, oid, tm, kCat, "op is null", false, agent, owner)) return;
    Visitor* v = VisitorMsg::FindOrCreate(agent, vid);
    bool mine = false;
    ChatStartRecord record{mid, poid, q, tm, stm};
    ChatStart start(agent, *v, *owner, record);
    CopyToVisitor(agent, *v, start.OwnerIsMe(), mine);
    // A participant's chat counts as one the operator inserted into.
    mine = start.Settle(mine, VPOS, [v](int state) {
        if (state == VisitorState::TakingPart) v->joinedByInsert = true;
    });

    ::Listener* listener = &agent.events->GetListener();
    if (mine) DownMsg::Raise([listener, v] { listener->OnVisitorChattingWithMe(v); }, VPOS);
    if (v == agent.lookup->GetCurVisitor()) {
        if (!text.empty() && __CheckPointer(v->currentChat, kCat, std::to_string(__LINE__))) {
            SendInfo info;
            info.authorKind = ChatAuthor::Visitor;
            info.authorId = v->id;
            info.time = tm;
            info.status = SendStatus::Success;
            v->currentChat->AddTextItem(info, text, "", "", "", "");
        }
        DownMsg::Raise([listener, v] { listener->OnVisitorPropertyChanged(v); }, VPOS);
        DownMsg::Raise([listener] { listener->OnUpdateCurVisitorForVisitorActivityArea(); }, VPOS);
        DownMsg::Raise([listener] { listener->OnUpdateCurVisitorAssistantArea(); }, VPOS);
        DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
    }
    if (!roomId.empty() && agent.lookup->IsVisitorChattingWithMe(v) &&
        !CGroupMemberManage::GetInstance()->HasRoom(roomId))
        (new GetGroupMembers(roomId, v->tim))->ToSend();
}

}  // namespace Quillmead::Vostrel
