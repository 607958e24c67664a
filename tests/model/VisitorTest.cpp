/*
 * Pins down the visitor record, its channel helpers and the visitor buckets, mostly by running
 * tables of cases against a fresh Visitor per row so that no state carries over. Tests that depend
 * on the logged-in operator, company switches or bus events build a VisitorTestWorld first; its
 * constructor fills global hooks and its destructor resets them. The bucket tests share the
 * VisitorManager singleton, which holds raw pointers, so they clear it before use and again before
 * their visitors are gone.
 */
#include <gtest/gtest.h>

#include "PackFolder.h"
#include "model/SearchEngine.h"
#include "model/VisitorManager.h"
#include "model/VisitorTestWorld.h"
#include "model/VisitorTypes.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {
namespace {

using VisitorTesting::VisitorTestWorld;

// Fixes the starting values that later tests rely on. NotSet is -1, and windowStatus is the text
// "-1" while the times and limits are the number -1, so an untouched field can be told from one
// set to 0.
TEST(VisitorRecord, NewRecordDefaults) {
    Visitor v("v1");
    EXPECT_EQ(v.id, "v1");
    EXPECT_EQ(v.state, VisitorState::NotSet);
    EXPECT_EQ(v.prevState, VisitorState::NotSet);
    EXPECT_EQ(v.channelType, "web");
    EXPECT_EQ(v.windowStatus, "-1");
    EXPECT_EQ(v.visitorType, 3);
    EXPECT_EQ(v.chatValue, 5);
    EXPECT_EQ(v.enterTime, -1);
    EXPECT_EQ(v.chatDuration, -1);
    EXPECT_EQ(v.videoChatState, -1);
    EXPECT_EQ(v.revokeLimitSeconds, -1);
    EXPECT_TRUE(v.channelIcon.empty());
    EXPECT_TRUE(v.windowStatusIcon.empty());
    EXPECT_TRUE(v.entryLink.empty());
    EXPECT_EQ(v.currentChat, nullptr);
}

TEST(VisitorRecord, SetStateColoursAndSideEffects) {
    struct Case {
        int code;
        uint32_t colour;  // 0: unchanged
    };
    // Every code of the table, by the service's numbers.
    const Case cases[] = {{0, 0xFFFFFF},  {6, 0xFFFFFF},  {7, 0xFFFFFF},  {17, 0xFFFFFF}, {1, 0xFBEEEE},
                          {8, 0xFBEEEE},  {2, 0xE6F3FC},  {4, 0xE6F3FC},  {9, 0xE6F3FC},  {18, 0xE6F3FC},
                          {19, 0xE6F3FC}, {3, 0xF0F9E7},  {5, 0xF0F9E7},  {10, 0xF0F9E7}, {11, 0xF0F9E7},
                          {12, 0xF0F9E7}, {13, 0xF0F9E7}, {14, 0xF0F9E7}, {15, 0xF0F9E7}, {20, 0xF0F9E7},
                          {16, 0xF1F2F3}, {21, 0},        {-1, 0}};
    // The row colour, highlight and caret are seeded with non-default values so that both a change
    // and a missing change show up. Code 21 must leave 0x123456 in place, code 2 is the one that
    // keeps the highlight, and code 16 is the one that puts the caret back to 0.
    for (const Case& c : cases) {
        Visitor v("v");
        v.rowColor = 0x123456;
        v.highlight = true;
        v.inputContent.caretPos = 7;
        v.SetState(c.code);
        EXPECT_EQ(v.state, c.code);
        EXPECT_EQ(v.rowColor, c.colour ? c.colour : 0x123456u) << c.code;
        EXPECT_EQ(v.highlight, c.code == 2) << c.code;
        EXPECT_EQ(v.inputContent.caretPos, c.code == 16 ? 0 : 7) << c.code;
    }
}

TEST(VisitorRecord, ConnectionLossKeepsTheUnsentInput) {
    Visitor v("v");
    v.inputContent.caretPos = 7;
    // The flag holds back just the input reset that state 16 otherwise performs; the row still
    // takes the ended colour.
    v.SetState(16, /*keepInput=*/true);
    EXPECT_EQ(v.rowColor, 0xF1F2F3u);
    EXPECT_EQ(v.inputContent.caretPos, 7);
}

TEST(VisitorRecord, ImAccountSlots) {
    Visitor v("v");
    v.SetImType("wechat");
    // An empty type stands for the visitor's current channel, so "u1" lands in the wechat slot and
    // both reads below return it.
    v.SetImAccount("", "u1");
    EXPECT_EQ(v.GetImAccount(), "u1");
    EXPECT_EQ(v.GetImAccount("wechat"), "u1");

    // Naming a type also switches channelType to it. The wechat slot must survive the switch,
    // because accounts are kept per channel and not as one current value.
    v.SetImAccount("douyin", "d1");
    EXPECT_EQ(v.channelType, "douyin");
    EXPECT_EQ(v.GetImAccount("douyin"), "d1");
    EXPECT_EQ(v.GetImAccount("wechat"), "u1");

    v.SetImAccount("weCom", "w1");  // no slot: the type changes, nothing is stored
    EXPECT_EQ(v.channelType, "weCom");
    EXPECT_EQ(v.GetImAccount(), "");
    // Walks all the slots, since the empty result above would not reveal an account written into
    // some other channel's slot.
    for (const auto& account : v.imAccounts) EXPECT_NE(account, "w1");
}

TEST(VisitorChannels, TypeTests) {
    struct Case {
        const char* type;
        bool named, im, wechat;
    };
    // The sets nest: wechat passes all three tests, line and sdkchat are named IM types, and
    // weCom, wxshop and douyin count as IM without being named. Matching is case-sensitive, so
    // "WeChat" fails everywhere, as do an unknown type and an empty one.
    const Case cases[] = {{"wechat", true, true, true},    {"line", true, true, false},
                          {"sdkchat", true, true, false},  {"weCom", false, true, false},
                          {"wxshop", false, true, false},  {"douyin", false, true, false},
                          {"web", false, false, false},    {"fetion", false, false, false},
                          {"WeChat", false, false, false}, {"", false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNamedImType(c.type), c.named) << c.type;
        EXPECT_EQ(IsImChannelType(c.type), c.im) << c.type;
        EXPECT_EQ(IsWechatImType(c.type), c.wechat) << c.type;
    }
    EXPECT_TRUE(IsBcpChatFaceSet("bcpchat_imlp"));
    EXPECT_TRUE(IsBcpChatFaceSet("bcpchat_sbox"));
    // The bare channel name is not a face set, so checking for the "bcpchat" prefix alone would be
    // too loose.
    EXPECT_FALSE(IsBcpChatFaceSet("bcpchat"));
}

TEST(VisitorChannels, VisitorTestsAndReadReceipts) {
    // Both helpers are static and take a pointer, so a caller without a visitor may pass null and
    // gets false.
    EXPECT_FALSE(Visitor::IsNewSdkVisitor(nullptr));
    EXPECT_FALSE(Visitor::IsNeedShowMsgReaded(nullptr));
    struct Case {
        const char* type;
        int sdk;
        bool receipts;
    };
    // For sdkchat the answer depends on the version: 18 gives no receipts and 19 does. The web,
    // webphone and weCom rows give receipts even with version 0.
    const Case cases[] = {{"web", 0, true},      {"webphone", 0, true}, {"weCom", 0, true},
                          {"wechat", 0, false},  {"qq", 0, false},      {"sdkchat", 18, false},
                          {"sdkchat", 19, true}, {"line", 0, false},    {"xiaohongshuMiniProgram", 0, false}};
    for (const Case& c : cases) {
        Visitor v("v");
        v.channelType = c.type;
        v.sdkVersion = c.sdk;
        EXPECT_EQ(Visitor::IsNeedShowMsgReaded(&v), c.receipts) << c.type << c.sdk;
    }
    Visitor v("v");
    // cookieId stays "wechat" to the end while imTypeFlag moves from wxshop to bcpchat to empty,
    // so the flag alone decides the answers below.
    v.cookieId = "wechat";
    v.imTypeFlag = "wxshop";
    EXPECT_TRUE(v.IsWxShop());
    EXPECT_FALSE(v.IsWechatKf());
    v.imTypeFlag = "bcpchat";
    EXPECT_TRUE(v.IsBcpChat());
    EXPECT_EQ(v.GetBcpChatKey(), "bcpchat");
    // A referrer is appended after an underscore, which gives each source its own key: "bcpchat"
    // becomes "bcpchat_src9".
    v.referrer = "src9";
    EXPECT_EQ(v.GetBcpChatKey(), "bcpchat_src9");
    // The referrer is still set here, yet the key is empty: without a matching flag no key is
    // built from the referrer alone.
    v.imTypeFlag = "";
    EXPECT_EQ(v.GetBcpChatKey(), "");
}

TEST(VisitorTexts, DisplayName) {
    struct Case {
        const char* type;
        int mode;
        const char* nick;
        const char* contact;
        const char* shown;
    };
    // On web, mode 0 skips the nickname and goes from contact name to visitor id, while mode 1
    // lets the nickname stand in. On wechat the trimmed contact name comes first, then the
    // nickname, then the id. A contact name of blanks counts as empty, and the entity &quot; is
    // decoded in lower case only.
    const Case cases[] = {
        {"web", 0, "Nick", "", "v1"},
        {"web", 1, "Nick", "", "Nick"},
        {"web", 0, "Nick", "  Ann  ", "  Ann  "},  // web: chosen untrimmed
        {"web", 0, "", "   ", "v1"},
        {"wechat", 0, "Nick", "  Ann  ", "Ann"},
        {"wechat", 0, "Nick", "", "Nick"},
        {"wechat", 1, "", " Ann ", "Ann"},
        {"wechat", 1, "", "", "v1"},
        {"web", 0, "", "say &quot;hi&quot;", "say \"hi\""},
        {"web", 0, "", "&QUOT;", "&QUOT;"},
    };
    for (const Case& c : cases) {
        Visitor v("v1");
        v.channelType = c.type;
        v.SetNameShowType(c.mode);
        v.SetNickName(c.nick);
        v.contact.name = c.contact;
        EXPECT_EQ(v.GetDisplayName(), c.shown) << c.type << " " << c.mode << " " << c.contact;
    }
}

TEST(VisitorTexts, NameCellIsSanitisedAndCarriesIcons) {
    VisitorTestWorld world;
    Visitor v("v1");
    // The name ends up inside HTML, so the checks look for markup that must be gone and for the
    // plain text "Bob" that must remain, without fixing the exact sanitised string.
    v.contact.name = "<script>alert(1)</script><img src=x onerror=alert(2)>Bob";
    const std::string cell = v.GetNameCellHtml();
    EXPECT_EQ(cell.find("<script"), std::string::npos) << cell;
    EXPECT_EQ(cell.find("onerror"), std::string::npos) << cell;
    EXPECT_NE(cell.find("Bob"), std::string::npos);

    Visitor vip("v2");
    vip.contact.name = "Ann";
    vip.SetVip(true);
    // The whole cell is compared, including the missing space before align, so any change to the
    // icon tag's format fails here.
    EXPECT_EQ(vip.GetNameCellHtml(), "Ann <IMG src=\"idx:12\"align=\"center\">");

    // A very long name neither crashes nor loses the icon.
    vip.contact.name = std::string(10000, 'x');
    const std::string longCell = vip.GetNameCellHtml();
    EXPECT_NE(longCell.find("idx:12"), std::string::npos);
}

TEST(VisitorTexts, NameCellAssistantIconBlinks) {
    VisitorTestWorld world;
    world.SetAssistantStateSwitch(true);
    Visitor v("v1");
    v.contact.name = "Ann";
    v.masFlag = true;
    v.iaState = 2;
    const std::string icon = " " + VisitorIconHtml(50);
    // With iaState 2 this getter changes state: successive calls show the icon, hide it and show
    // it again, which produces the blinking. An extra call therefore shifts the phase. With
    // iaState 1 the icon stays on in both calls.
    EXPECT_EQ(v.GetNameCellHtml(), "Ann" + icon);
    EXPECT_EQ(v.GetNameCellHtml(), "Ann");
    EXPECT_EQ(v.GetNameCellHtml(), "Ann" + icon);
    v.iaState = 1;
    EXPECT_EQ(v.GetNameCellHtml(), "Ann" + icon);
    EXPECT_EQ(v.GetNameCellHtml(), "Ann" + icon);

    // Switch off: the icons follow the right and the chat state.
    world.ClearSwitches();
    // The hook is global. The world's destructor puts back default hooks, so this lambda does not
    // reach later tests.
    GetVisitorAgentHooks().CanUseChatRecordAI = [] { return true; };
    v.SetState(2);
    v.iaSwitchEnable = 1;
    EXPECT_EQ(v.GetNameCellHtml(), "Ann " + VisitorIconHtml(48));
    // The right and iaSwitchEnable are unchanged from the step before, so losing the icon is due
    // to the chat state alone.
    v.SetState(0);
    EXPECT_EQ(v.GetNameCellHtml(), "Ann");
}

TEST(VisitorTexts, WindowStatusAndChannelIcons) {
    struct Case {
        const char* type;
        const char* status;
        int icon;  // -1: empty
    };
    // Status "1" gives icon 15 and "0" gives 14 on the web, webphone and sdkchat rows. Status
    // "-1", or a qq visitor, gives no icon, yet the raw status is still stored.
    const Case cases[] = {{"web", "1", 15},     {"web", "0", 14},  {"webphone", "1", 15},
                          {"sdkchat", "0", 14}, {"web", "-1", -1}, {"qq", "1", -1}};
    for (const Case& c : cases) {
        Visitor v("v");
        v.channelType = c.type;
        v.SetVisitorType(c.status);
        EXPECT_EQ(v.windowStatus, c.status);
        EXPECT_EQ(v.windowStatusIcon, c.icon < 0 ? "" : VisitorIconHtml(c.icon)) << c.type << c.status;
    }
    // weCom gets the same icon as web, 17; the other types listed have icons of their own.
    const std::pair<const char*, int> icons[] = {
        {"web", 17},    {"webphone", 20}, {"qq", 18},     {"wechat", 21},      {"sdkchat", 19},
        {"yichat", 34}, {"line", 53},     {"douyin", 54}, {"xiaohongshu", 55}, {"xiaohongshuMiniProgram", 59},
        {"weCom", 17}};
    for (const auto& [type, icon] : icons) {
        Visitor v("v");
        v.SetImType(type);
        EXPECT_EQ(v.channelIcon, VisitorIconHtml(icon)) << type;
    }
}

TEST(VisitorTexts, EntryLink) {
    Visitor plain("v");
    plain.SetAlias("Home");
    // Text that is not a web address stays plain, without an anchor, and the alias goes to the
    // title instead of replacing it.
    plain.SetEnterUrl("direct");
    EXPECT_EQ(plain.entryLink, "direct");
    EXPECT_EQ(plain.entryTitle, "Home");

    Visitor link("v");
    link.SetEnterUrl("https://shop.example/a?b=1");
    EXPECT_EQ(link.entryLink, "<a href=\"https://shop.example/a?b=1\">https://shop.example/a?b=1</a>");
    // Setting the alias after the address rebuilds the link: the alias becomes the visible text
    // and href keeps the address.
    link.SetAlias("Shop");
    EXPECT_EQ(link.entryLink, "<a href=\"https://shop.example/a?b=1\">Shop</a>");
    EXPECT_EQ(link.entryTitle, "Shop");
    link.SetPageTitle("Now");
    EXPECT_EQ(link.entryTitle, "Shop");  // a page title freezes the entry title

    // Visitor-supplied addresses and titles cannot bring markup or script targets.
    Visitor hostile("v");
    hostile.SetAlias("<img src=x onerror=alert(1)>");
    // The address contains "http" inside a script URL, so merely searching the string for "http"
    // would wrongly turn it into a link.
    hostile.SetEnterUrl("javascript:alert('http')");
    EXPECT_EQ(hostile.entryLink.find("javascript:"), std::string::npos) << hostile.entryLink;
    EXPECT_EQ(hostile.entryLink.find("<img"), std::string::npos) << hostile.entryLink;
    Visitor quote("v");
    // Inserted raw, the quote and bracket would close the href attribute and the tag, and the
    // script element would follow as live markup.
    quote.SetEnterUrl("http://a.example/\"><script>x</script>");
    EXPECT_EQ(quote.entryLink.find("<script"), std::string::npos) << quote.entryLink;
}

// A channel visitor's source names its client in the pack in use.
TEST(VisitorTexts, TheChannelClientsReadThePack) {
    PackFolder packs;
    const struct {
        const char* language;
        const char* channel;
        const char* source;
    } cases[] = {
        {"en", "wechat", "WeChat client"}, {"en", "qq", "QQ client"},
        {"en", "yichat", "Yixin client"},  {"ja", "wechat", "WeChatクライアント"},
        {"ko", "qq", "QQ 클라이언트"},     {"zh", "wechat", "微信客户端"},
    };
    for (const auto& c : cases) {
        // The language is held by a singleton, so each row replaces the pack of the row before. A
        // failed load ends the test, because the comparison would otherwise read the wrong pack.
        ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage(c.language)) << c.language;
        Visitor v("v");
        v.channelType = c.channel;
        EXPECT_EQ(v.GetVisitorSource(), c.source) << c.language << " " << c.channel;
    }
}

TEST(VisitorTexts, SearchTextAndSourceAndIds) {
    InitSearchEngineTable();
    Visitor v("v");
    v.SetKeyword("  shoes <b>  ");
    v.SetSearchEngine("baidu");
    const SearchEngineItem* baidu = FindSearchEngine("baidu");
    // Stops the test here if the engine is unknown, since its icon is read through the pointer on
    // the next line.
    ASSERT_NE(baidu, nullptr);
    // The keyword is trimmed and escaped, while the engine's icon goes in front as markup.
    // Switching to an unknown engine drops the icon and keeps the text.
    EXPECT_EQ(v.searchText, baidu->icon + "shoes &lt;b&gt;");
    v.SetSearchEngine("nope");
    EXPECT_EQ(v.searchText, "shoes &lt;b&gt;");

    Visitor s("v");
    // Sources are set from weakest to strongest without clearing the earlier ones: the channel's
    // own text gives way to imTypeName, and that gives way to the referrer.
    EXPECT_EQ(s.GetVisitorSource(), "直接通过网站访问");
    s.channelType = "sdkchat";
    EXPECT_EQ(s.GetVisitorSource(), "SDK");
    s.imTypeName = "Channel X";
    EXPECT_EQ(s.GetVisitorSource(), "Channel X");
    s.referrer = "https://ref.example";
    EXPECT_EQ(s.GetVisitorSource(), "https://ref.example");

    EXPECT_EQ(s.GetRecognizedId(), "v");
    s.recognizedId = "r7";
    EXPECT_EQ(s.GetRecognizedId(), "r7");
    // "-1" is the text for having no chat id and is shown as empty.
    s.msgId = "-1";
    EXPECT_EQ(s.GetChatIdText(), "");
    s.msgId = "m5";
    EXPECT_EQ(s.GetChatIdText(), "m5");
}

TEST(VisitorTypesTime, UnixMsToDateTimeIsServiceClock) {
    using namespace std::chrono;
    // The service clock runs eight hours ahead of UTC, so millisecond 0 reads 08:00. Milliseconds
    // are divided down to whole seconds: 1999 gives 1, and -1 gives 0, the same second as 0
    // itself.
    const auto eight = local_seconds{hours{8}};
    EXPECT_EQ(UnixMsToDateTime(0), eight);
    EXPECT_EQ(UnixMsToDateTime(-1), eight);  // truncation toward zero
    EXPECT_EQ(UnixMsToDateTime(-1000), eight - seconds{1});
    EXPECT_EQ(UnixMsToDateTime(1999), eight + seconds{1});
}

TEST(VisitorState, StateSets) {
    struct Case {
        int state;
        bool chatting, session, chatOrTransfer;
    };
    // The sets overlap without nesting: 9 and 16 belong to the session alone, 3, 5 and 20 to
    // chat-or-transfer alone, and 14 to both of these without counting as chatting.
    const Case cases[] = {{2, true, true, true},    {4, true, true, true},    {9, false, true, false},
                          {14, false, true, true},  {16, false, true, false}, {3, false, false, true},
                          {5, false, false, true},  {20, false, false, true}, {1, false, false, false},
                          {-1, false, false, false}};
    for (const Case& c : cases) {
        Visitor v("v");
        v.state = c.state;
        v.prevState = c.state;
        EXPECT_EQ(v.IsChatting(), c.chatting) << c.state;
        EXPECT_EQ(v.WasChatting(), c.chatting) << c.state;
        EXPECT_EQ(v.IsInChatSession(), c.session) << c.state;
        EXPECT_EQ(v.IsInChatOrTransfer(), c.chatOrTransfer) << c.state;
    }
    Visitor v("v");
    // WasInChat is narrower than IsInChatSession applied to the previous state: both accept 9, but
    // an ended chat, 16, does not count here.
    v.prevState = 9;
    EXPECT_TRUE(v.WasInChat());
    v.prevState = 16;
    EXPECT_FALSE(v.WasInChat());
}

TEST(VisitorState, ChattingWithMe) {
    VisitorTestWorld world;
    Visitor waiting("v1");
    // The chat goes to the past chats, so a waiting visitor has no current chat of mine, and the
    // argument decides whether the past one counts.
    VisitorTestWorld::GiveChat(waiting, &world.me, false);
    waiting.state = 1;
    EXPECT_FALSE(waiting.IsChattingWithMe(false));
    EXPECT_TRUE(waiting.IsChattingWithMe(true));

    Visitor ended("v2");
    VisitorTestWorld::GiveChat(ended, &world.colleague, true);
    ended.state = 16;
    EXPECT_FALSE(ended.IsChattingWithMe(false));
    EXPECT_FALSE(ended.IsChattingWithMe(true));

    Visitor mine("v3");
    VisitorTestWorld::GiveChat(mine, &world.me, true);
    // With my own current chat these states qualify even without the wider search; state 3 below
    // fails even with it.
    for (int s : {2, 4, 9, 16, 18, 19}) {
        mine.state = s;
        EXPECT_TRUE(mine.IsChattingWithMe(false)) << s;
    }
    mine.state = 3;
    EXPECT_FALSE(mine.IsChattingWithMe(true));
}

TEST(VisitorState, CurrentChatCountsAndLastMessage) {
    VisitorTestWorld world;
    Visitor v("v1");
    EXPECT_EQ(v.GetNewMsgCount(), 0);
    v.SetNewMsgCount(4);  // no chat: nothing
    EXPECT_EQ(v.GetLastReplyTime(), -1);
    // Both strings start non-empty to prove that the call clears its outputs when there is no
    // message, so a caller never sees stale text.
    std::string content = "x", time = "x";
    v.GetLastVisitorMessage(content, time);
    EXPECT_EQ(content, "");
    EXPECT_EQ(time, "");

    VChatItems* chat = VisitorTestWorld::GiveChat(v, &world.me, true);
    v.SetNewMsgCount(3);
    EXPECT_EQ(v.GetNewMsgCount(), 3);
    SendInfo visitorLine;
    visitorLine.authorKind = 4;
    // 1700000000 s lies 80000 s into its UTC day, which is 22:13:20; eight hours more wrap to
    // 06:13:20.
    visitorLine.time = 1700000000000;  // 06:13:20 service time
    chat->AddTextItem(visitorLine, "hello there", "", "", "", "");
    SendInfo reply;
    // Kind 3 is an operator's line. Coming last, it shows that the visitor's message is picked by
    // author and not by position, while the last reply time comes from this line.
    reply.authorKind = 3;
    reply.time = 1700000005000;
    chat->AddTextItem(reply, "hi", "", "", "", "");

    v.state = 0;  // not chatting and not mine in state 0: no chat qualifies
    v.GetLastVisitorMessage(content, time);
    EXPECT_EQ(content, "");
    v.state = 2;
    v.GetLastVisitorMessage(content, time);
    EXPECT_EQ(content, "hello there");
    EXPECT_EQ(time, "06:13:20");
    EXPECT_EQ(v.GetLastReplyTime(), 1700000005000);
}

TEST(VisitorAssistant, OneEventPerRealChange) {
    VisitorTestWorld world;
    // The counts are read straight after each call, so an event has to be delivered before
    // SetIASwitch returns.
    VisitorTesting::BusCounter events(MSG_IA_SWITCH_INFO);
    Visitor v("v1");

    world.SetAssistantStateSwitch(true);
    v.SetIASwitch(2);
    EXPECT_EQ(v.iaState, 2);
    EXPECT_EQ(v.iaSwitchEnable, 1);
    ASSERT_EQ(events.payloads.size(), 1u);
    auto* info = dynamic_cast<CIASwitchInfo*>(events.payloads[0].get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_pVisitor, &v);
    EXPECT_TRUE(info->m_bValue);
    EXPECT_EQ(info->GetMsgId(), 35);

    // Going from 2 to 1 changes iaState but leaves iaSwitchEnable at 1, so no event is sent. Going
    // to 0 clears it and sends the second.
    v.SetIASwitch(1);
    EXPECT_EQ(v.iaState, 1);
    EXPECT_EQ(events.payloads.size(), 1u);
    v.SetIASwitch(0);
    EXPECT_EQ(v.iaSwitchEnable, 0);
    EXPECT_EQ(events.payloads.size(), 2u);

    world.ClearSwitches();
    // Without the company switch the state is still recorded, but iaSwitchEnable stays 0 and the
    // bus stays quiet.
    v.SetIASwitch(2);
    EXPECT_EQ(v.iaState, 2);
    EXPECT_EQ(v.iaSwitchEnable, 0);
    EXPECT_EQ(events.payloads.size(), 2u);
}

TEST(VisitorAssistant, HintsAndResets) {
    Visitor v("v1");
    v.SetAttention(2, 1);
    ASSERT_EQ(v.attentions.size(), 1u);
    EXPECT_EQ(v.attentions[2], 1);
    v.overTime = v.visitorOverTime = true;
    v.grade = 4;
    v.question = "q";
    v.monitorHint = 1;
    v.ResetHints();
    EXPECT_TRUE(v.attentions.empty());
    EXPECT_FALSE(v.overTime || v.visitorOverTime);
    EXPECT_EQ(v.grade, 0);
    EXPECT_EQ(v.question, "");
    EXPECT_EQ(v.monitorHint, 0);
    // Filled after ResetHints, so this part tests the separate reset on its own.
    v.autoStudy.question = "x";
    v.autoStudy.edited = true;
    v.ResetAutoStudy();
    EXPECT_EQ(v.autoStudy.question, "");
    EXPECT_FALSE(v.autoStudy.edited);
}

TEST(VisitorManagerBuckets, FilesByState) {
    VisitorManager* m = VisitorManager::GetInstance();
    m->Clear();
    std::vector<std::unique_ptr<Visitor>> all;
    // The vector owns the visitors and the manager gets raw pointers. Growing the vector moves the
    // unique_ptrs but not the visitors, so the returned addresses stay valid.
    auto add = [&](int state) {
        all.push_back(std::make_unique<Visitor>("v" + std::to_string(all.size())));
        all.back()->state = state;
        m->Add(all.back().get());
        return all.back().get();
    };
    Visitor* w1 = add(1);
    Visitor* w2 = add(1);
    add(2);
    add(14);
    add(20);
    add(-1);
    add(16);
    add(0);
    add(19);
    // A null pointer is ignored; none of the counts below includes it.
    m->Add(nullptr);
    m->Add(w1);  // twice appends twice
    EXPECT_EQ(m->waitingVisitors, (std::vector<Visitor*>{w1, w2, w1}));
    EXPECT_EQ(m->myChatVisitors.size(), 2u);
    EXPECT_EQ(m->otherChatVisitors.size(), 1u);
    EXPECT_EQ(m->otherVisitors.size(), 2u);  // 14 and -1
    EXPECT_EQ(m->endedVisitors.size(), 1u);
    EXPECT_EQ(m->browsingVisitors.size(), 1u);
    // Has to happen while the visitors are still alive, or the singleton would keep dangling
    // pointers for the next test.
    m->Clear();
    EXPECT_TRUE(m->waitingVisitors.empty() && m->otherVisitors.empty());
}

// Every code from -1 to 21 goes to the bucket of the fixed table, and that bucket is the member the
// visitor list reads.
TEST(VisitorManagerBuckets, EveryCodeHasItsBucket) {
    using B = VisitorBucket;
    // Indexed by code + 1.
    const B table[] = {
        B::Other,                                                      // -1
        B::Browsing,  B::Waiting, B::MyChat, B::OtherChat, B::MyChat,  // 0..4
        B::Other,     B::Other,   B::Other,  B::Other,     B::Other,   // 5..9
        B::Other,     B::Other,   B::Other,  B::Other,     B::Other,   // 10..14
        B::Other,     B::Ended,   B::Other,  B::MyChat,    B::MyChat,  // 15..19
        B::OtherChat, B::Other,                                        // 20, 21
    };
    VisitorManager* m = VisitorManager::GetInstance();
    const std::pair<B, std::vector<Visitor*>*> members[] = {
        {B::Waiting, &m->waitingVisitors},     {B::Browsing, &m->browsingVisitors},
        {B::OtherChat, &m->otherChatVisitors}, {B::MyChat, &m->myChatVisitors},
        {B::Ended, &m->endedVisitors},         {B::Other, &m->otherVisitors}};
    for (int state = VisitorState::NotSet; state <= 21; ++state) {
        SCOPED_TRACE(state);
        // Adding 1 moves code -1 to index 0, and 21 reads index 22, the last of the 23 entries.
        const B expected = table[state + 1];
        EXPECT_EQ(VisitorManager::BucketOf(state), expected);
        // The previous round's visitor is already destroyed, so its pointer must be dropped before
        // the buckets are read again.
        m->Clear();
        Visitor v("v");
        v.state = state;
        m->Add(&v);
        for (const auto& [bucket, member] : members) {
            // Compares addresses, so Bucket must return the member itself and not a copy.
            EXPECT_EQ(&m->Bucket(bucket), member);
            // Checked in both directions: the expected bucket holds exactly this visitor, and the
            // others do not.
            EXPECT_EQ(*member == std::vector<Visitor*>{&v}, bucket == expected);
        }
    }
    m->Clear();
}

}  // namespace
}  // namespace Quillmead::Vostrel
