// The smaller visitor messages through the polling client: the registry of the visitor and
// channel message types, the page trail, contact and identified-visitor cards, language, client
// information, time-out marks, counters, co-browsing, channel types and SMS.

#include <functional>
#include <set>
#include <typeinfo>

#include "LogCapture.h"
#include "VisitorPollWorld.h"
#include "XvDownMessage/Visitor/BrowserData.h"
#include "XvDownMessage/Visitor/CUpdateContactDetail.h"
#include "XvDownMessage/Visitor/ImBePromptedToAddAsFriend.h"
#include "XvDownMessage/Visitor/SmsChatMsg.h"
#include "XvDownMessage/Visitor/TracingInfo.h"
#include "XvDownMessage/Visitor/TrustfulVisitorMsg.h"
#include "model/VisitorTypes.h"
#include "session/MessageRegistry.h"

namespace agenttest {
namespace {

std::string NoticeMsg(int tp, const std::string& attributes, const std::string& content = "") {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attributes +
           (content.empty() ? "/>" : ">" + content + "</msg>");
}

template <class T>
std::unique_ptr<T> Read(int tp, const std::string& attributes, const std::string& content = "") {
    auto m = std::make_unique<T>();
    m->Restore("<r>" + NoticeMsg(tp, "tm=\"9\" " + attributes, content) + "</r>");
    return m;
}

class VisitorNotices : public VisitorPollWorld {
protected:
    Visitor* Chatting(const std::string& vid) {
        Deliver(NoticeMsg(802, "vid=\"" + vid + "\" oid=\"12\" mid=\"m-" + vid + "\""));
        return agent->VisitorMap.Find(vid);
    }
    std::string LastLine(Visitor* v) { return v->currentChat->items.back()->ToJson(false); }
};

TEST_F(VisitorNotices, EveryTypeHasItsClassAndFiveTakeTheirTypeFromTheElement) {
    const std::pair<int, const char*> types[] = {
        {801, "WaitForAcceptInfo"},
        {802, "ChaterInfo"},
        {803, "SurferInfo"},
        {817, "TracingInfo"},
        {826, "SurferRefuseInvite"},
        {838, "CUpdateContactDetail"},
        {842, "ChaterLanguage"},
        {844, "TrustfulVisitorMsg"},
        {846, "TrustfulVisitorInfoUrlMsg"},
        {850, "UnReplyLeavewordsHintMsg"},
        {859, "ClientInfoMsg"},
        {861, "EndCoBrowser"},
        {862, "CustomerGrader"},
        {864, "ImChatToOperatorMsg"},
        {865, "ImInfoMsg"},
        {866, "ImBePromptedToAddAsFriend"},
        {867, "ImNeedVerifyCodeMsg"},
        {868, "DetectMsgB"},
        {870, "TransferImChatInfo"},
        {871, "RefuseImTransferInfo"},
        {872, "EndImChatMsg"},
        {8001, "SmsChatMsg"},
        {8004, "SmsExpireMsg"},
        {8011, "RemoveVisitor"},
        {8017, "UnReplyWeiboCount"},
        {8020, "UndoNumber"},
        {8027, "ImChatLinkToOperatorMsg"},
        {8028, "ImChatVoiceToOperatorMsg"},
        {8029, "ImChatVideoToOperatorMsg"},
        {8030, "ImChatLocationToOperatorMsg"},
        {8031, "ImChatImageToOperatorMsg"},
        {8032, "GroupMemberChanged"},
        {8033, "ImSendSubscribeToOperatorMsg"},
        {8034, "ImSendScanToOperatorMsg"},
        {8035, "ImSendClickToOperatorMsg"},
        {8040, "COverTime"},
        {8042, "WeChatWaitForAcceptInfo"},
        {8046, "CVisitorOverTime"},
        {8052, "WaitForChatCount"},
        {8053, "BrowserData"},
        {8054, "WechatChannelType"},
        {8061, "CVisitorWindowStatus"},
        {8071, "WeChatFileMessage"},
        {8098, "WeiboMessageCount"},
        {8133, "CStarState"},
        {8161, "IMAckMsg"},
    };
    static_assert(std::size(types) == 46);
    const std::set<int> noOwnType = {844, 846, 862, 872, 8042};
    for (const auto& [tp, name] : types) {
        SCOPED_TRACE(tp);
        auto m = MessageRegistry::Create(tp);
        ASSERT_NE(m, nullptr);
        EXPECT_NE(std::string(typeid(*m).name()).find(name), std::string::npos) << typeid(*m).name();
        EXPECT_EQ(m->GetTp(), noOwnType.count(tp) ? 0 : tp);
        m->Restore("<r><msg tp=\"" + std::to_string(tp) + "\" tm=\"1\"/></r>");
        EXPECT_EQ(m->GetTp(), tp);
    }
}

TEST_F(VisitorNotices, PageTrailKeepsTheNewestTwentyAndTheCurrentPage) {
    Events events({MSG_ON_CUR_TRACING_LIST_CHANGED});
    Deliver(NoticeMsg(803, "vid=\"p1\""));
    Visitor* v = agent->VisitorMap.Find("p1");
    std::vector<std::string> visits;
    for (int i = 1; i <= 21; ++i)
        visits.push_back(NoticeMsg(817, "vid=\"p1\" url=\"http://s/" + std::to_string(i) + "\" na=\"Page " +
                                            std::to_string(i) + "\" etm=\"" + std::to_string(1000 + i) +
                                            "\" ref=\"r\" cn=\"c\" kw=\" \" key=\"k\""));
    Deliver(visits);
    ASSERT_EQ(v->tracingList.size(), TracingInfo::kMaxTrail);
    EXPECT_EQ(v->tracingList.front()->pageUrl, "http://s/21");
    EXPECT_EQ(v->tracingList.front()->visitTime, 1021);
    EXPECT_EQ(v->tracingList.back()->pageUrl, "http://s/2");
    EXPECT_EQ(v->pageTitle, "Page 21");
    EXPECT_EQ(v->pageUrl, "http://s/21");
    EXPECT_EQ(v->keyword, "k");
    EXPECT_EQ(v->referrer, "r");
    EXPECT_TRUE(v->pageKeyword.empty());                           // a blank kw keeps the old key words
    EXPECT_EQ(events.Count(MSG_ON_CUR_TRACING_LIST_CHANGED), 0u);  // not the current visitor

    agent->SetCurVisitor(v);
    const size_t changed = events.Count(MSG_ON_CUR_TRACING_LIST_CHANGED);
    Deliver({NoticeMsg(817, "vid=\"p1\" act=\"1\" url=\"http://s/x\" na=\"\" page=\"pg\""),
             NoticeMsg(817, "vid=\"p1\" act=\"x\" url=\"http://s/y\" na=\"Y\" etm=\"soon\"")});
    EXPECT_EQ(v->page, "");  // the second notice has no page value
    EXPECT_EQ(v->pageUrl, "http://s/y");
    EXPECT_EQ(v->pageTitle, "Y");
    EXPECT_EQ(v->tracingList.front()->visitTime, 999999);  // act "x" counts as a visit
    EXPECT_EQ(v->tracingList.size(), TracingInfo::kMaxTrail);
    EXPECT_EQ(events.Count(MSG_ON_CUR_TRACING_LIST_CHANGED), changed + 1);
    agent->SetCurVisitor(nullptr);
}

TEST_F(VisitorNotices, ContactCardReplacesOrOnlyClearsTheCardId) {
    Events events({MSG_REFRESH_CONTACT_INFO});
    Visitor* v = Chatting("c1");
    v->contact.name = "Old";
    v->contact.customerId = "55";
    for (const char* cid : {"0", "-1", " ", ""}) {
        SCOPED_TRACE(cid);
        v->contact.customerId = "55";
        Deliver(NoticeMsg(838, std::string("vid=\"c1\" cid=\"") + cid + "\" na=\"New\""));
        EXPECT_EQ(v->contact.customerId, "");
        EXPECT_EQ(v->contact.name, "Old");
    }
    Deliver(NoticeMsg(838, "vid=\"c1\" cid=\"77\" na=\"New\" memo=\"a&#10;b&#13;&#10;c\" ph1=\"13800000000\"",
                      "card saved"));
    EXPECT_EQ(v->contact.customerId, "77");
    EXPECT_EQ(v->contact.name, "New");
    EXPECT_EQ(v->contact.memo, "a\r\nb\r\nc");
    EXPECT_EQ(v->contact.flag, "");  // every attribute is read, absent ones as empty
    EXPECT_EQ(v->contact.createTime, UnixMsToDateTime(0));
    EXPECT_NE(LastLine(v).find("card saved"), std::string::npos);
    EXPECT_EQ(events.Count(MSG_REFRESH_CONTACT_INFO), 5u);

    agent->ChangeVisitorState(v, VisitorState::Waiting);  // waiting: the card is stored, nothing is shown
    const size_t lines = v->currentChat->items.size();
    Deliver(NoticeMsg(838, "vid=\"c1\" cid=\"78\"", "not shown"));
    EXPECT_EQ(v->contact.customerId, "78");
    EXPECT_EQ(v->currentChat->items.size(), lines);
}

// Every text of the card and of the identified-visitor profile reads back byte for byte as the
// server wrote it (markup characters, UTF-8, long texts), and a later card's empty values
// empty them again.
TEST_F(VisitorNotices, CardAndProfileTextsReadBackAsSent) {
    Visitor* v = Chatting("r1");
    const std::string longText(2000, 'z');
    struct Field {
        const char* attribute;
        const char* sent;  // as written in the attribute
        std::string read;  // as the record must hold it
        std::function<const std::string&(Visitor&)> field;
    };
    const Field card[] = {
        {"na", "访客&lt;一&gt;", "访客<一>", [](Visitor& r) -> const std::string& { return r.contact.name; }},
        {"nna", "&quot;nick&quot;", "\"nick\"",
         [](Visitor& r) -> const std::string& { return r.contact.nickName; }},
        {"gen", "1", "1", [](Visitor& r) -> const std::string& { return r.contact.gender; }},
        {"ph2", "+86 10", "+86 10", [](Visitor& r) -> const std::string& { return r.contact.phone2; }},
        {"em", "a&amp;b@x.cn", "a&b@x.cn", [](Visitor& r) -> const std::string& { return r.contact.email; }},
        {"ad1", longText.c_str(), longText,
         [](Visitor& r) -> const std::string& { return r.contact.address1; }},
        {"cgy", "vip", "vip", [](Visitor& r) -> const std::string& { return r.contact.cgy; }},
        {"flag", "0", "0", [](Visitor& r) -> const std::string& { return r.contact.flag; }},
        {"wact", "w-1", "w-1", [](Visitor& r) -> const std::string& { return r.contact.wact; }},
    };
    std::string attributes = "vid=\"r1\" cid=\"90\"";
    for (const Field& f : card) attributes += std::string(" ") + f.attribute + "=\"" + f.sent + "\"";
    Deliver(NoticeMsg(838, attributes));
    EXPECT_EQ(v->contact.customerId, "90");
    EXPECT_EQ(v->contact.visitorId, "r1");
    for (const Field& f : card) EXPECT_EQ(f.field(*v), f.read) << f.attribute;

    Deliver(NoticeMsg(838, "vid=\"r1\" cid=\"91\""));
    for (const Field& f : card) EXPECT_EQ(f.field(*v), "") << f.attribute;

    Deliver(NoticeMsg(844, "vid=\"r1\" uid=\"u-9\" lna=\"登录&amp;名\" usermemo=\"" + longText +
                               "\" installaddr=\"a&#10;b\" certificatenum=\"&lt;110&gt;\""));
    EXPECT_EQ(v->userId, "u-9");
    EXPECT_EQ(v->loginName, "登录&名");
    EXPECT_EQ(v->memo, longText);
    EXPECT_EQ(v->installAddress, "a\nb");
    EXPECT_EQ(v->certificateNumber, "<110>");
}

TEST_F(VisitorNotices, IdentifiedVisitorCardAndItsWarning) {
    for (auto [raw, stored] : {std::pair<const char*, const char*>{"a#b#", "a,b"},
                               {"a#b", "a,b"},
                               {"ab", "ab"},
                               {"#", ""},
                               {"", ""}})
        EXPECT_EQ(TrustfulVisitorMsg::BusinessText(raw), stored) << raw;
    LogCapture log;
    EXPECT_EQ(Read<TrustfulVisitorMsg>(844, "vid=\"x\"")->gra, 0);
    EXPECT_TRUE(log.Has("TrustfulVisitorMsg::ContinueRestore XvDownMessage 51 StrToInt exception"));

    Visitor* mine = Chatting("t1");
    agent->AddOperator(std::make_shared<Operator>("20"));
    Deliver(NoticeMsg(802, "vid=\"t2\" oid=\"20\" mid=\"m-t2\""));
    Visitor* theirs = agent->VisitorMap.Find("t2");
    mine->business = "kept";
    const size_t mineLines = mine->currentChat->items.size();
    const size_t theirLines = theirs->currentChat->items.size();
    Deliver({NoticeMsg(844, "vid=\"t1\" uid=\"u1\" vna=\"Known\" mobileNo=\"139\" gra=\"4\" bs=\"1\""),
             NoticeMsg(844, "vid=\"t1\" bs=\"01\""), NoticeMsg(844, "vid=\"t2\" bs=\"1\"")});
    EXPECT_EQ(mine->currentChat->items.size(), mineLines + 1);  // the warning once: "01" is no "1"
    EXPECT_NE(LastLine(mine).find("不满意评价"), std::string::npos);
    EXPECT_EQ(theirs->currentChat->items.size(), theirLines);
    EXPECT_EQ(mine->nameShowType, 1);
    EXPECT_EQ(mine->userId, "");  // the second card overwrote it with its empty value
    EXPECT_EQ(mine->business, "kept");
}

TEST_F(VisitorNotices, LanguageClientInformationAndTimeOutMarks) {
    Events events({MSG_ON_CLIENT_INFO_MSG});
    Visitor* v = Chatting("l1");
    v->language = "zh";
    const size_t lines = v->currentChat->items.size();
    Deliver(NoticeMsg(842, "vid=\"l1\" lan=\"en\""));
    EXPECT_EQ(v->language, "en");
    ASSERT_EQ(v->currentChat->items.size(), lines + 1);
    EXPECT_NE(LastLine(v).find("访客端语种由zh变为en"), std::string::npos);
    agent->ChangeVisitorState(v, VisitorState::ChattingShared);
    Deliver(NoticeMsg(842, "vid=\"l1\" lan=\"de\""));
    EXPECT_EQ(v->language, "de");
    EXPECT_EQ(v->currentChat->items.size(), lines + 1);

    Deliver(NoticeMsg(859, "vid=\"l1\" browser=\"B\" opsys=\"O\" screen=\"S\""));
    EXPECT_EQ(v->clientInfo.browser, "B");
    EXPECT_EQ(events.Count(MSG_ON_CLIENT_INFO_MSG), 0u);
    agent->SetCurVisitor(v);
    const size_t before = events.Count(MSG_ON_CLIENT_INFO_MSG);
    Deliver(NoticeMsg(859, "vid=\"l1\""));
    EXPECT_EQ(v->clientInfo.screen, "");
    EXPECT_EQ(events.Count(MSG_ON_CLIENT_INFO_MSG), before + 1);
    agent->SetCurVisitor(nullptr);

    Deliver(NoticeMsg(803, "vid=\"o1\""));
    Visitor* other = agent->VisitorMap.Find("o1");
    struct Case {
        int tp;
        const char* showType;
        Visitor* v;
        bool timedOut;
        bool overTime;
    } cases[] = {
        {8046, "showType=\"1\"", other, true, false},
        {8046, "showType=\"2\"", other, false, false},
        {8046, "", other, false, false},
        {8040, "showType=\"2\"", other, false, true},
        {8040, "showType=\"0\"", other, false, false},
        {8040, "", other, false, true},
        {8040, "showType=\"0\"", v, false, true},  // this operator's chat: left as it is
    };
    v->overTime = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tp) + c.showType);
        Deliver(NoticeMsg(c.tp, "vid=\"" + c.v->id + "\" " + c.showType));
        EXPECT_EQ(c.v->visitorOverTime, c.timedOut);
        EXPECT_EQ(c.v->overTime, c.overTime);
    }
    Deliver(NoticeMsg(862, "gra=\"7\""));
    EXPECT_EQ(agent->CustomerGrade, 7);
}

TEST_F(VisitorNotices, CountersCoBrowsingBrowserDataAndChannelTypes) {
    Events events({MSG_ON_UNREPLY_LEAVE_WORD_HINT, MSG_UPDATE_WEIBO_MSG_COUNT, MSG_WECHAT_CHANNEL_CHANGE});
    Deliver({NoticeMsg(850, "ln=\"7\""), NoticeMsg(850, "ln=\"x\""), NoticeMsg(8098, "num=\"-1\""),
             NoticeMsg(8020, "count=\"abc\""), NoticeMsg(8017, "ln=\"3\"")});
    ASSERT_EQ(events.got.size(), 3u);
    EXPECT_EQ(std::static_pointer_cast<CNormalIntData>(events.got[0])->m_nValue, 7);
    EXPECT_EQ(std::static_pointer_cast<CNormalIntData>(events.got[1])->m_nValue, 0);
    EXPECT_EQ(std::static_pointer_cast<CWeiboMsgCount>(events.got[2])->m_nCount, -1);

    Deliver({NoticeMsg(8054,
                       "imtpOpType=\"2\" imtpFlag=\"wxshop\" imtpName=\"Shop\" "
                       "imPicURL=\"http://p/i.png?a=1&amp;amp;b=2\""),
             NoticeMsg(8054, "imtpOpType=\"x\" iconType=\"jpg\"")});
    ASSERT_EQ(events.got.size(), 5u);
    auto change = std::static_pointer_cast<CWechatChannelChange>(events.got[3]);
    EXPECT_EQ(change->m_nOperation, 2);
    EXPECT_EQ(change->m_strSubType, "wxshop");
    EXPECT_EQ(change->m_strPicUrl, "http://p/i.png?a=1&b=2");
    EXPECT_EQ(change->m_strIconType, "");  // absent: empty, not the "png" of a new message
    auto bad = std::static_pointer_cast<CWechatChannelChange>(events.got[4]);
    EXPECT_EQ(bad->m_nOperation, 0);
    EXPECT_EQ(bad->m_strIconType, "jpg");  // read on after the bad number

    Visitor* v = Chatting("b1");
    v->SetNickName("Nick <i>");
    v->SetNameShowType(1);
    v->coBrowsing = true;
    v->coBrowseId = "cb";
    Deliver({NoticeMsg(861, "vid=\"b1\" etp=\"0\""), NoticeMsg(861, "vid=\"b1\" etp=\"1\""),
             NoticeMsg(861, "vid=\"b1\" etp=\"2\""),
             NoticeMsg(8053, "vid=\"b1\"", "<b>data</b><script>x()</script>")});
    auto& items = v->currentChat->items;
    ASSERT_GE(items.size(), 4u);
    const std::string refused = items[items.size() - 4]->ToJson(false);
    EXPECT_NE(refused.find("访客Nick &lt;i&gt;拒绝接受协同浏览."), std::string::npos) << refused;
    const std::string closed = items[items.size() - 3]->ToJson(false);
    EXPECT_NE(closed.find("访客Nick &lt;i&gt;关闭了协同浏览窗口."), std::string::npos) << closed;
    EXPECT_NE(items[items.size() - 2]->ToJson(false).find("\"content\" : \"\""), std::string::npos);
    const std::string data = items.back()->ToJson(false);
    EXPECT_NE(data.find("<b>data</b>"), std::string::npos) << data;
    EXPECT_EQ(data.find("<script"), std::string::npos) << data;
    EXPECT_FALSE(v->coBrowsing);
    EXPECT_TRUE(v->coBrowseId.empty());
    EXPECT_TRUE(v->awaitingReply);
}

TEST_F(VisitorNotices, ContentTakenAsWrittenAndEntitiesOfPrompts) {
    EXPECT_EQ(Read<SmsChatMsg>(8001, "ph=\"1\"", "hello")->body, "hello");
    EXPECT_EQ(Read<SmsChatMsg>(8001, "ph=\"1\"", "<a x=\"1\">b</a>")->body, "<a x=\"1\">b</a>");
    EXPECT_EQ(Read<SmsChatMsg>(8001, "ph=\"1\"")->body, "");
    EXPECT_EQ(Read<BrowserData>(8053, "vid=\"v\"", "a &amp; b")->content, "a &amp; b");
    EXPECT_EQ(Read<ImBePromptedToAddAsFriend>(866, "act=\"1\"", "Tom &amp; Jerry &lt;3")->text,
              "Tom & Jerry <3");
    EXPECT_EQ(Read<ImBePromptedToAddAsFriend>(866, "act=\"1\"")->text, "");
    // None of them needs a visitor or changes one.
    Deliver({NoticeMsg(8001, "ph=\"138\"", "hi"), NoticeMsg(8004, "ph=\"138\""),
             NoticeMsg(866, "act=\"0\" im=\"a\""), NoticeMsg(867, "im=\"a\" url=\"u\""),
             NoticeMsg(8052, "count=\"4\"")});
    EXPECT_TRUE(agent->VisitorMap.empty());
}

}  // namespace
}  // namespace agenttest
