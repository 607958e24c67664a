// A lost connection and the re-login that follows, with the agent's real receiver and session
// controller against the stand-in: the chats go on with their transcripts, and what the
// visitors wrote meanwhile arrives once.

#include <gtest/gtest.h>

#include "LoginHash.h"
#include "MessageTestHelpers.h"
#include "VisitorPollWorld.h"
#include "model/ChatItem.h"
#include "runtime/MsgData.h"
#include "session/LoginSettings.h"
#include "session/SRAgentController.h"

namespace Quillmead::Vostrel {
namespace {

using namespace std::chrono_literals;
using agenttest::VisitorPollWorld;
using testservice::FaultKind;
using testservice::FaultRule;

// The main window's part: every connection notice goes to the session controller.
class ConnectionNoticesToController : public IMsgBase {
public:
    explicit ConnectionNoticesToController(BusinessAgent& agent) : m_agent(agent) {
        CMsgCenter::GetInstance()->RegMsg(MSG_CONNECTION_STATUS_INFO, this);
    }
    ~ConnectionNoticesToController() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        auto info = std::dynamic_pointer_cast<CConnectionStatusInfo>(data);
        if (info && m_agent.ReadSRAgentController())
            m_agent.ReadSRAgentController()->OnConnectionStatus(info->m_eStatus == EM_CONNECTION_BACK);
    }

private:
    BusinessAgent& m_agent;
};

// Items holding the text (written without blanks, which the items keep as markup).
size_t Mentions(const VChatItems* chat, const std::string& text) {
    size_t n = 0;
    for (const auto& item : chat->items)
        if (item && item->ToJson(false).find(text) != std::string::npos) ++n;
    return n;
}

class ReLoginChats : public VisitorPollWorld {
protected:
    void SetUp() override {
        LoginSettingsValues fast = LoginSettings::Get();
        fast.detectionPollMs = 20;
        fast.reloginPauseUnitMs = 20;
        LoginSettings::Set(fast);
        VisitorPollWorld::SetUp();
        agent->LoginOperator->account = "alice";
        agent->LoginOperator->password = testservice::LoginHash::PasswordHash("alice-pass", "8001", "alice");
        notices = std::make_unique<ConnectionNoticesToController>(*agent);
    }
    void TearDown() override {
        notices.reset();
        VisitorPollWorld::TearDown();
        LoginSettings::Reset();
    }

    // The poll comes back empty and the service refuses the re-logins until `Restore`.
    void LoseTheConnection() {
        service.AddFault(FaultRule::Command(301, FaultKind::HttpStatus).WithStatus(502));
        service.AddFault(FaultRule::Command(303, FaultKind::EmptyBody, 1));
    }
    // The service takes the next re-login; its session's messages are handled.
    bool Restore() {
        const std::string old = agent->SessionID;
        service.ClearFaults();
        if (!loop.RunUntil([&] { return !agent->SessionID.empty() && agent->SessionID != old; }, 10s))
            return false;
        sessionId = agent->SessionID;
        return Settle();
    }

    std::unique_ptr<ConnectionNoticesToController> notices;
};

TEST_F(ReLoginChats, SiteAndChannelChatsGoOnWithTheirTranscriptsAndWhatCameMeanwhileOnce) {
    testservice::VisitorProfile anna;
    anna.id = "v-anna";
    anna.name = "Anna";
    ASSERT_TRUE(service.Visitors().Arrive(anna));
    ASSERT_TRUE(service.Visitors().StartChat("v-anna", "12", ""));
    ASSERT_TRUE(service.Visitors().Say("v-anna", "parcel-1042"));
    testservice::ChannelVisitorProfile wechat;
    wechat.id = "wx-mei";
    wechat.account = "wxid_mei";
    wechat.nickName = "Mei";
    ASSERT_TRUE(service.GetWorld().Channels().Wait(wechat));
    ASSERT_TRUE(service.GetWorld().Channels().StartChat("wx-mei", "12", "welcome"));
    ASSERT_TRUE(service.GetWorld().Channels().Say("wx-mei", "the-blue-one"));
    ASSERT_TRUE(Settle());

    Visitor* site = agent->VisitorMap.Find("v-anna");
    Visitor* channel = agent->VisitorMap.Find("wx-mei");
    ASSERT_TRUE(site && channel && site->currentChat && channel->currentChat);
    VChatItems* siteChat = site->currentChat;
    VChatItems* channelChat = channel->currentChat;
    const size_t siteItems = siteChat->items.size();
    ASSERT_EQ(1u, Mentions(siteChat, "parcel-1042"));
    ASSERT_EQ(1u, Mentions(channelChat, "the-blue-one"));
    // Each chat's start asked for its history; those requests may still be on their way.
    ASSERT_TRUE(loop.RunUntil([&] { return Requests(3044).size() == 2; }, 10s));

    LoseTheConnection();
    ASSERT_TRUE(loop.RunUntil([&] { return site->state == VisitorState::Ended; }, 10s));
    EXPECT_EQ(nullptr, site->currentChat) << "the loss ends the chats on this side";
    EXPECT_EQ(VisitorState::Ended, channel->state);
    ASSERT_TRUE(service.Visitors().Say("v-anna", "still-there?"));
    ASSERT_TRUE(service.GetWorld().Channels().Say("wx-mei", "hello?"));
    const size_t beforeReLogin = service.RequestCount();

    ASSERT_TRUE(Restore());
    struct Case {
        const char* what;
        Visitor* visitor;
        VChatItems* chat;
        const char* before;
        const char* meanwhile;
    };
    for (const Case& c : {Case{"site", site, siteChat, "parcel-1042", "still-there?"},
                          Case{"channel", channel, channelChat, "the-blue-one", "hello?"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.chat, c.visitor->currentChat) << "the same chat goes on";
        EXPECT_EQ(VisitorState::Chatting, c.visitor->state);
        EXPECT_TRUE(c.chat->IsOpen());
        EXPECT_TRUE(c.chat->IsMyChat());
        EXPECT_EQ(1u, agent->LoginOperator->chats.count(c.chat)) << "it counts among my chats again";
        for (VChatItems* past : c.visitor->pastChats) EXPECT_NE(c.chat, past);
        EXPECT_EQ(1u, Mentions(c.chat, c.before)) << "the transcript before the loss is kept";
        EXPECT_EQ(1u, Mentions(c.chat, c.meanwhile)) << "what was written meanwhile arrives once";
    }
    EXPECT_EQ(siteItems + 1, siteChat->items.size());
    EXPECT_EQ(0u, Requests(3044, beforeReLogin).size()) << "a chat that goes on needs no history";
}

// A chat that really ended stays among the earlier chats: its chat id arriving again (a
// service's late repeat) opens a chat of its own, as before.
TEST_F(ReLoginChats, AChatThatEndedIsNotTakenBack) {
    testservice::VisitorProfile bea;
    bea.id = "v-bea";
    bea.name = "Bea";
    ASSERT_TRUE(service.Visitors().Arrive(bea));
    ASSERT_TRUE(service.Visitors().StartChat("v-bea", "12", ""));
    ASSERT_TRUE(Settle());
    Visitor* v = agent->VisitorMap.Find("v-bea");
    ASSERT_TRUE(v && v->currentChat);
    VChatItems* chat = v->currentChat;
    const std::string mid = chat->mid;
    ASSERT_TRUE(service.Visitors().EndChat("v-bea", "12"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(nullptr, v->currentChat);
    ASSERT_FALSE(v->pastChats.empty());
    ASSERT_EQ(chat, v->pastChats.back());

    ASSERT_TRUE(Deliver(agenttest::MsgElement(802, "vid=\"v-bea\" oid=\"12\" mid=\"" + mid + "\"")));
    ASSERT_NE(nullptr, v->currentChat);
    EXPECT_NE(chat, v->currentChat);
    EXPECT_EQ(chat, v->pastChats.back());
}

}  // namespace
}  // namespace Quillmead::Vostrel
