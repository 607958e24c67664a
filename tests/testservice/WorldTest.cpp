#include <json/json.h>

#include <set>

#include "CommandLine.h"
#include "EmoticonSets.h"
#include "ServiceTestSupport.h"
#include "WorldLoader.h"

using testservice::CommandLine;
using testservice::VisitorState;
using tstest::LoginRequest;
using tstest::MsgAttr;

namespace {

class WorldTest : public tstest::ServiceTest {
protected:
    void SetUp() override {
        tstest::ServiceTest::SetUp();
        ASSERT_TRUE(service.LoadWorld(VOSTREL_SOURCE_DIR "/testservice/data"));
        alice.company = "demo";
        alice.account = "alice";
        alice.password = "alice-pass";
        session = Login(alice);
        ASSERT_FALSE(session.empty());
        last = LastTm(Poll(session, -1));
    }

    static long long LastTm(const std::string& answer) {
        const size_t at = answer.rfind("<msg tp=");
        return at == std::string::npos ? -1 : std::stoll(MsgAttr(answer.substr(at), "tm"));
    }

    // The types of what the poll brings now, in order, as "801,802".
    std::string NewTypes() {
        const std::string answer = Poll(session, last);
        if (answer == "3") {
            return "";
        }
        last = LastTm(answer);
        std::string types;
        for (size_t at = answer.find("<msg tp=\""); at != std::string::npos;
             at = answer.find("<msg tp=\"", at + 1)) {
            const size_t start = at + 9;
            types += (types.empty() ? "" : ",") + answer.substr(start, answer.find('"', start) - start);
        }
        lastAnswer = answer;
        return types;
    }

    LoginRequest alice;
    std::string session;
    long long last = -1;
    std::string lastAnswer;
};

TEST_F(WorldTest, ScriptedVisitorsArriveWaitChatOnceAcceptedAndLeave) {
    struct Expected {
        const char* step;
        const char* types;
    };
    // A web visitor arrives with its browser and system (859) and the pages it opened (817 each).
    const Expected script[] = {
        {"arrive v-anna", "803,859,817,817,817,817"},
        {"wait v-anna", "801"},
        {"accepted v-anna", "813"},
        {"say v-anna", "813"},
        {"say v-anna", "813"},
        {"aitip v-anna", "8266"},
        {"arrive v-li", "803,859,817,817"},
        {"wait v-li", "801"},
        {"arrive v-tom", "803,859,817,817"},
        {"leave v-tom", "806,8011"},
        {"leave v-anna", "806,8011"},
    };
    for (const auto& e : script) {
        SCOPED_TRACE(e.step);
        if (std::string(e.step) == "accepted v-anna") {
            // The operator takes the waiting visitor, who then opens the chat.
            ASSERT_EQ(R"({"code":"200"})",
                      Get("/OperatorServer?cmd=308&visitorID=v-anna&imType=web", session)->body);
            EXPECT_EQ("802", NewTypes());
            EXPECT_EQ("op-alice", MsgAttr(lastAnswer, "oid"));
        }
        EXPECT_EQ(e.step, service.Script().Step());
        EXPECT_EQ(e.types, NewTypes());
        if (std::string(e.step) == "accepted v-anna") {
            EXPECT_NE(lastAnswer.find("Hello, I have a question about my order."), std::string::npos)
                << lastAnswer;
        }
        if (std::string(e.step) == "aitip v-anna") {
            EXPECT_EQ("2", MsgAttr(lastAnswer, "ty"));
            EXPECT_EQ("v-anna", MsgAttr(lastAnswer, "vid"));
            EXPECT_NE("", MsgAttr(lastAnswer, "opTip"));
        }
        if (std::string(e.step) == "arrive v-anna") {
            // The trail's last page is the one open now, a minute after the one before.
            const size_t last = lastAnswer.rfind("<msg tp=\"817\"");
            ASSERT_NE(last, std::string::npos);
            const std::string page = lastAnswer.substr(last);
            EXPECT_EQ("v-anna", MsgAttr(page, "vid"));
            EXPECT_EQ("0", MsgAttr(page, "act"));
            EXPECT_EQ("http://127.0.0.1/shop/orders.html?order=1042", MsgAttr(page, "url"));
            EXPECT_EQ("我的订单 1042 - Demo Shop", MsgAttr(page, "na"));
            const std::string before = lastAnswer.substr(lastAnswer.rfind("<msg tp=\"817\"", last - 1));
            EXPECT_EQ(60000, std::stoll(MsgAttr(page, "etm")) - std::stoll(MsgAttr(before, "etm")));
            const std::string client = lastAnswer.substr(lastAnswer.find("<msg tp=\"859\""));
            EXPECT_EQ("Chrome 120", MsgAttr(client, "browser"));
            EXPECT_EQ("Windows 10", MsgAttr(client, "opsys"));
        }
        if (std::string(e.step) == "leave v-anna") {
            EXPECT_EQ("2", MsgAttr(lastAnswer, "ptp")) << "left during a chat";
        }
    }
    EXPECT_EQ(1, service.Script().Round());
}

// On the clock, a waiting visitor stays in the queue until an operator takes the chat: the script
// holds meanwhile, and goes on once the chat is accepted.
TEST_F(WorldTest, AWaitingVisitorWaitsUntilAccepted) {
    testservice::WorldScript& script = service.Script();
    for (int tick = 0; tick < 5; ++tick) script.Tick();  // anna arrives (3) and waits (2)
    ASSERT_EQ(2u, script.Position());
    for (int tick = 0; tick < 30; ++tick) EXPECT_EQ(0, script.Tick());
    auto anna = service.Visitors().Find("v-anna");
    ASSERT_TRUE(anna);
    EXPECT_EQ(VisitorState::Waiting, anna->state) << "nobody was handed the chat";
    EXPECT_EQ(2u, script.Position());
    ASSERT_EQ(R"({"code":"200"})", Get("/OperatorServer?cmd=308&visitorID=v-anna&imType=web", session)->body);
    EXPECT_EQ(1, script.Tick());
    EXPECT_EQ(3u, script.Position());
    anna = service.Visitors().Find("v-anna");
    ASSERT_TRUE(anna);
    EXPECT_EQ("op-alice", anna->operatorId);
    ASSERT_FALSE(anna->transcript.empty());
    EXPECT_EQ("visitor: Hello, I have a question about my order.", anna->transcript.back());
}

// At the demo's tick of a second, each web visitor an operator takes stays a couple of minutes
// in the chat before the script lets them leave.
TEST_F(WorldTest, AnAcceptedWebVisitorStaysLongEnoughToWorkTheChat) {
    testservice::WorldScript& script = service.Script();
    struct Case {
        const char* visitor;
        int position;  // the script's position once the visitor's "accepted" step is played
        int stay;      // the ticks (seconds) from the acceptance to the leave, as the README says
    } cases[] = {{"v-anna", 3, 121}, {"v-li", 13, 123}, {"v-ida", 25, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visitor);
        for (int tick = 0; tick < 600 && script.Position() + 1 < size_t(c.position); ++tick) script.Tick();
        ASSERT_EQ(size_t(c.position - 1), script.Position());
        const std::string accept =
            std::string("/OperatorServer?cmd=308&visitorID=") + c.visitor + "&imType=web";
        ASSERT_EQ(R"({"code":"200"})", Get(accept, session)->body);
        for (int tick = 0; tick < 5 && script.Position() < size_t(c.position); ++tick) script.Tick();
        ASSERT_EQ(size_t(c.position), script.Position());
        for (int tick = 1; tick < c.stay; ++tick) {
            script.Tick();
            auto visitor = service.Visitors().Find(c.visitor);
            ASSERT_TRUE(visitor && visitor->state == VisitorState::Chatting)
                << "gone after " << tick << " ticks";
        }
        script.Tick();
        EXPECT_FALSE(service.Visitors().Find(c.visitor)) << "the visitor leaves after " << c.stay << " ticks";
    }
}

TEST_F(WorldTest, ScriptStartsOverWithFreshVisitorsAndTicksRespectTheWaits) {
    const size_t steps = service.Script().StepCount();
    for (size_t i = 0; i < steps; ++i) {
        service.Script().Step();
    }
    EXPECT_EQ("arrive v-anna-r2", service.Script().Step());
    EXPECT_EQ(2, service.Script().Round());

    // The first step of the data waits 3 ticks.
    testservice::WorldScript& script = service.Script();
    ASSERT_TRUE(service.LoadWorld(VOSTREL_SOURCE_DIR "/testservice/data"));
    EXPECT_EQ(0, script.Tick());
    EXPECT_EQ(0, script.Tick());
    EXPECT_EQ(1, script.Tick());
    EXPECT_EQ(1u, script.Position());
}

TEST_F(WorldTest, OperatorPicksWritesToAndClosesAChat) {
    service.Script().Step();  // anna arrives
    service.Script().Step();  // and waits
    NewTypes();
    EXPECT_NE(std::string::npos,
              Get("/OperatorServer?cmd=308&visitorID=v-nobody&imType=web", session)->body.find("\"400\""));
    ASSERT_EQ(R"({"code":"200"})", Get("/OperatorServer?cmd=308&visitorID=v-anna&imType=web", session)->body);
    EXPECT_EQ("802", NewTypes());
    EXPECT_EQ("op-alice", MsgAttr(lastAnswer, "oid"));

    httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
    // The client URL-encodes the text, and the form encodes it once more.
    httplib::Params form = {{"msgContent", "Hi+Anna%2C+let+me+look"}};
    const auto sent =
        Client().Post("/OperatorServer?cmd=304&visitorID=v-anna&rid=100001&faq=0&sys=0", headers, form);
    ASSERT_TRUE(sent);
    EXPECT_GT(std::stoll(sent->body), 0) << "the answer is the next random id";
    const auto anna = service.Visitors().Find("v-anna");
    ASSERT_TRUE(anna);
    EXPECT_EQ(VisitorState::Chatting, anna->state);
    ASSERT_FALSE(anna->transcript.empty());
    EXPECT_EQ("op-alice: Hi Anna, let me look", anna->transcript.back());

    ASSERT_EQ(R"({"code":"200"})",
              Get("/OperatorServer?cmd=309&visitorID=v-anna&popSurvey=1", session)->body);
    EXPECT_EQ("806", NewTypes());
    EXPECT_EQ("0", MsgAttr(lastAnswer, "ptp"));
    EXPECT_EQ("0", Client().Post("/OperatorServer?cmd=304&visitorID=v-anna&rid=1", headers, form)->body)
        << "no chat, no message";
}

TEST_F(WorldTest, VisitorsPresentAtLoginAreShownToTheNewSession) {
    service.Script().Step();  // anna arrives
    service.Script().Step();  // and waits
    EXPECT_EQ("803,859,817,817,817,817,801", NewTypes());
    LoginRequest bob = alice;
    bob.account = "bob";
    bob.password = "bob-pass";
    const std::string answer = Poll(Login(bob), -1);
    const size_t surfer = answer.find("<msg tp=\"803\"");
    const size_t waiting = answer.find("<msg tp=\"801\"");
    ASSERT_NE(std::string::npos, surfer);
    ASSERT_NE(std::string::npos, waiting);
    EXPECT_LT(answer.find("<msg tp=\"804\""), surfer) << "operators before visitors";
    EXPECT_LT(surfer, waiting);
    EXPECT_LT(waiting, answer.find("<msg tp=\"859\"")) << "the new session hears of the browser too";
    EXPECT_LT(waiting, answer.find("<msg tp=\"817\"")) << "and of the pages visited";
    EXPECT_EQ("804", NewTypes()) << "alice hears that bob signed in";
}

TEST(WorldLoaderTest, BrokenWorldIsReportedAndLeavesTheWorldAsItWas) {
    testservice::ServiceLog log;
    testservice::World world(log);
    std::string error;
    ASSERT_TRUE(testservice::WorldLoader::LoadText(
        R"({"company":{"id":"c1"},"operators":[{"account":"a","operatorId":"o","password":"p"}]})", "", world,
        error))
        << error;
    struct Case {
        const char* what;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"not JSON", "{\"company\":", "not JSON"},
        {"no company", R"({"operators":[]})", "company"},
        {"operators not a list", R"({"company":{"id":"c"},"operators":{}})", "list"},
        {"operator without password",
         R"({"company":{"id":"c"},"operators":[{"account":"a","operatorId":"o"}]})", "operators[0]"},
        {"step without action", R"({"company":{"id":"c"},"script":{"steps":[{"visitor":"v"}]}})", "action"},
        {"negative wait",
         R"({"company":{"id":"c"},"script":{"steps":[{"action":"arrive","visitor":"v","after":-1}]}})",
         "after"},
        {"skill groups not a list", R"({"company":{"id":"c"},"skillGroups":{}})", "skillGroups"},
        {"skill group without id", R"({"company":{"id":"c"},"skillGroups":[{"name":"n"}]})",
         "skillGroups[0]"},
        {"emoticons not an object", R"({"company":{"id":"c"},"emoticons":[]})", "emoticons"},
        {"a face of no known look",
         R"({"company":{"id":"c"},"emoticons":{"own":[{"look":"grin","code":"[g]"}]}})", "emoticons.own[0]"},
        {"a channel face without title",
         R"({"company":{"id":"c"},"emoticons":{"channels":[{"name":"wechat","faces":[{"look":"sad","code":"[s]"}]}]}})",
         "emoticons.channels[0].faces[0]"},
        {"a channel set named as a path",
         R"({"company":{"id":"c"},"emoticons":{"channels":[{"name":"../x","faces":[]}]}})",
         "emoticons.channels[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(testservice::WorldLoader::LoadText(c.json, "", world, error));
        EXPECT_NE(std::string::npos, error.find(c.error)) << error;
        EXPECT_TRUE(world.Accounts().Find("c1", "a")) << "the world is unchanged";
    }
    EXPECT_FALSE(testservice::WorldLoader::Load("/nonexistent-folder", world, error));
    EXPECT_TRUE(world.Accounts().Find("c1", "a"));
}

TEST(CommandLineTest, ParsesTheProgramOptions) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(
        line.Parse({"--port", "8123", "--data", "/d", "--pages", "/p", "--host", "127.0.0.1", "--salt", "s",
                    "--tick-ms", "250", "--redirect", "http://127.0.0.1:9", "--verbose"},
                   error))
        << error;
    EXPECT_EQ(8123, line.port);
    EXPECT_EQ("/d", line.dataDir);
    EXPECT_EQ("/p", line.pagesDir);
    EXPECT_EQ("s", line.loginSalt);
    EXPECT_EQ(250, line.tickMs);
    EXPECT_EQ("http://127.0.0.1:9", line.redirect);
    EXPECT_TRUE(line.verbose);

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    const Bad bad[] = {
        {{"--host", "0.0.0.0"}, "127.0.0.1 only"},
        {{"--port", "70000"}, "--port"},
        {{"--port", "12x"}, "--port"},
        {{"--port"}, "needs a value"},
        {{"--tick-ms", "0"}, "--tick-ms"},
        {{"--what"}, "unknown option"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.args.front());
        CommandLine other;
        error.clear();
        EXPECT_FALSE(other.Parse(b.args, error));
        EXPECT_NE(std::string::npos, error.find(b.error)) << error;
    }
}

TEST_F(WorldTest, AColleagueSignsInAndWritesToTheOtherOperators) {
    while (service.Script().Position() < service.Script().StepCount()) {
        const std::string step = service.Script().Step();
        if (step.rfind("colleague", 0) == 0) {
            EXPECT_EQ("colleague op-bob", step);
            break;
        }
    }
    // Bob's sign-in (804) and his message (825) reach Alice.
    const std::string types = NewTypes();
    EXPECT_NE(types.find("804"), std::string::npos) << types;
    ASSERT_NE(types.find("825"), std::string::npos) << types;
    const std::string message = lastAnswer.substr(lastAnswer.find("<msg tp=\"825\""));
    EXPECT_EQ("op-bob", MsgAttr(message, "fid"));
    EXPECT_EQ("1", MsgAttr(message, "totype"));
    EXPECT_NE(message.find("on a call"), std::string::npos) << message;
    // An operator the world does not know writes nothing.
    EXPECT_FALSE(service.GetWorld().ColleagueSays("nobody", "hi"));
}

// The script's channel steps bring a group chat of a channel: it waits, its chat starts with the
// operator online, it speaks and its chat ends; a later round is another visitor of the room.
TEST_F(WorldTest, AScriptedGroupChatOfAChannelWaitsChatsSpeaksAndEnds) {
    while (service.Script().Position() < service.Script().StepCount()) {
        const std::string step = service.Script().Step();
        if (step.rfind("leave v-li", 0) == 0) break;
    }
    NewTypes();
    struct Expected {
        const char* step;
        const char* type;
    };
    const Expected script[] = {
        {"channel-wait g-fans", "8042"},
        {"channel-chat g-fans", "865"},
        {"channel-say g-fans", "864"},
        {"channel-leave g-fans", "872"},
    };
    for (const auto& e : script) {
        SCOPED_TRACE(e.step);
        EXPECT_EQ(e.step, service.Script().Step());
        const std::string types = NewTypes();
        EXPECT_NE(types.find(e.type), std::string::npos) << types;
        if (std::string(e.step) == "channel-chat g-fans") {
            const std::string message = lastAnswer.substr(lastAnswer.find("<msg tp=\"865\""));
            EXPECT_EQ("room-fans", MsgAttr(message, "roomId"));
            EXPECT_EQ("op-alice", MsgAttr(message, "oid"));
            EXPECT_EQ("wechat", MsgAttr(message, "imtp"));
        }
    }
    // The next round's group visitor has ids of its own.
    while (service.Script().Position() < service.Script().StepCount()) service.Script().Step();
    while (true) {
        const std::string step = service.Script().Step();
        if (step.rfind("channel-wait", 0) == 0) {
            EXPECT_EQ("channel-wait g-fans-r2", step);
            break;
        }
    }
    const std::string types = NewTypes();
    ASSERT_NE(types.find("8042"), std::string::npos) << types;
    // The last wait is the new round's.
    const std::string wait = lastAnswer.substr(lastAnswer.rfind("<msg tp=\"8042\""));
    EXPECT_EQ("wx-fans-r2", MsgAttr(wait, "im"));
    // An unknown channel visitor is skipped, not invented.
    testservice::ScriptStep unknown;
    unknown.action = "channel-wait";
    unknown.visitor = "nobody";
    EXPECT_EQ(std::optional<bool>(false), service.GetWorld().ChannelSteps().Play(unknown, "nobody"));
}

// A new login of the same operator (the client's re-login after a lost connection) ends the
// old session: what was queued for the operator and never answered reaches the new session
// once, after the visitors present; what the old session's polls answered is not sent again,
// nor is a company-wide notice the new session's start messages already tell.
// A waiting channel visitor is taken as a site visitor is: the pick starts her chat with the
// operator (865 to the company); one who is not waiting is refused.
TEST_F(WorldTest, TheOperatorPicksAWaitingChannelVisitor) {
    testservice::ChannelVisitorProfile line;
    line.id = "l-pick";
    line.channelType = "line";
    line.account = "line-pick";
    line.nickName = "Lin";
    ASSERT_TRUE(service.GetWorld().Channels().Wait(line));
    NewTypes();
    const std::string pick = "/OperatorServer?cmd=308&visitorID=l-pick&imType=line";
    ASSERT_EQ(R"({"code":"200"})", Get(pick, session)->body);
    EXPECT_EQ("865", NewTypes());
    EXPECT_EQ("l-pick", MsgAttr(lastAnswer, "vid"));
    EXPECT_EQ("op-alice", MsgAttr(lastAnswer, "oid"));
    EXPECT_TRUE(service.GetWorld().Channels().Find("l-pick")->chatting);
    EXPECT_NE(std::string::npos, Get(pick, session)->body.find("\"400\"")) << "she chats already";
    EXPECT_EQ("", NewTypes());
}

TEST_F(WorldTest, ALoginAgainTakesOverTheUnansweredMessagesAndHearsOfEveryVisitorPresent) {
    testservice::VisitorProfile anna;
    anna.id = "v-relogin";
    anna.name = "Anna";
    ASSERT_TRUE(service.Visitors().Arrive(anna));
    ASSERT_TRUE(service.Visitors().StartChat("v-relogin", "op-alice", ""));
    testservice::ChannelVisitorProfile wechat;
    wechat.id = "w-relogin";
    wechat.account = "wx-relogin";
    wechat.nickName = "Wei";
    ASSERT_TRUE(service.GetWorld().Channels().Wait(wechat));
    ASSERT_TRUE(service.GetWorld().Channels().StartChat("w-relogin", "op-alice", "hello"));
    testservice::ChannelVisitorProfile line = wechat;
    line.id = "l-relogin";
    line.channelType = "line";
    line.account = "line-relogin";
    ASSERT_TRUE(service.GetWorld().Channels().Wait(line));
    ASSERT_TRUE(service.Visitors().Say("v-relogin", "answered before the loss"));
    NewTypes();
    ASSERT_NE(lastAnswer.find("answered before the loss"), std::string::npos);

    // The connection is lost: these wait in the old session.
    ASSERT_TRUE(service.Visitors().Say("v-relogin", "written while away"));
    ASSERT_TRUE(service.GetWorld().Channels().Say("w-relogin", "wechat while away"));
    testservice::VisitorProfile late;
    late.id = "v-late";
    late.name = "Late";
    ASSERT_TRUE(service.Visitors().Arrive(late));

    const std::string old = session;
    session = Login(alice);
    ASSERT_FALSE(session.empty());
    EXPECT_FALSE(service.GetWorld().Sessions().Find(old)) << "the new login ends the old session";
    const std::string answer = Poll(session, -1);
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = answer.find(text); at != std::string::npos; at = answer.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(1u, count("written while away")) << answer;
    EXPECT_EQ(1u, count("wechat while away")) << answer;
    EXPECT_EQ(0u, count("answered before the loss")) << answer;
    EXPECT_EQ(1u, count("vid=\"v-late\"")) << "the arrival once, as a visitor present: " << answer;

    // Every visitor present comes first, with its chat, so that the client has the chat the
    // waiting messages belong to.
    const size_t siteChat = answer.find("<msg tp=\"802\"");
    const size_t wechatChat = answer.find("<msg tp=\"865\"");
    const size_t lineWait = answer.find("<msg tp=\"8042\"");
    ASSERT_NE(std::string::npos, siteChat);
    ASSERT_NE(std::string::npos, wechatChat);
    ASSERT_NE(std::string::npos, lineWait);
    EXPECT_EQ("op-alice", MsgAttr(answer.substr(siteChat), "oid"));
    const std::string chat = answer.substr(wechatChat);
    EXPECT_EQ("w-relogin", MsgAttr(chat, "vid"));
    EXPECT_EQ(service.GetWorld().Channels().Find("w-relogin")->chatId, MsgAttr(chat, "mid"))
        << "the same chat goes on";
    EXPECT_EQ("", MsgAttr(chat, "q")) << "its opening is not told again";
    EXPECT_EQ("l-relogin", MsgAttr(answer.substr(lineWait), "vid"));
    EXPECT_LT(siteChat, answer.find("written while away"));
    EXPECT_LT(wechatChat, answer.find("wechat while away"));

    // A logout is no re-login: what waited in the session that signed out is not handed on.
    ASSERT_TRUE(service.Visitors().Say("v-relogin", "before the logout"));
    ASSERT_TRUE(service.GetWorld().Sessions().End(session));
    session = Login(alice);
    EXPECT_EQ(std::string::npos, Poll(session, -1).find("before the logout"));
}

// The demo world's emoticons: its own set and the WeChat set, each listed by the service and each
// look a PNG picture of its own, the same in both sets.
TEST_F(WorldTest, TheDemoWorldServesItsOwnAndTheWeChatEmoticonSetWithPictures) {
    // A PNG's width and height from its header; 0 x 0 for anything else.
    auto pngSize = [](const std::string& bytes) {
        if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
            return std::pair<int, int>{0, 0};
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) |
                   (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        return std::pair<int, int>{be32(16), be32(20)};
    };
    const auto other = Get("/chatClient/emotion/emotion_other.xml?t=1");
    ASSERT_TRUE(other);
    ASSERT_EQ(200, other->status);
    EXPECT_NE(other->body.find(R"(<set name="wechat" folder="/chatClient/emotion/wechat/">)"),
              std::string::npos)
        << other->body;
    EXPECT_NE(other->body.find(R"(<e name="smile.png" flag="[微笑]" flag1="" title="微笑"/>)"),
              std::string::npos)
        << other->body;
    const auto own = Get("/chatClient/emotion/emotion_2019_0.xml");
    ASSERT_TRUE(own);
    EXPECT_NE(own->body.find(R"(<face name="1" title="[微笑]"><normal>smile.png</normal></face>)"),
              std::string::npos)
        << own->body;
    std::set<std::string> pictures;
    for (const char* look : {"smile", "laugh", "wink", "sad", "surprise", "blush"}) {
        SCOPED_TRACE(look);
        for (const std::string folder : {"wechat/", "images2019/"}) {
            const auto picture = Get("/chatClient/emotion/" + folder + look + ".png");
            ASSERT_TRUE(picture);
            EXPECT_EQ(200, picture->status);
            EXPECT_EQ((std::pair<int, int>{48, 48}), pngSize(picture->body));
            pictures.insert(picture->body);
        }
    }
    EXPECT_EQ(6u, pictures.size()) << "each look is a picture of its own, the same in both sets";
    EXPECT_TRUE(testservice::EmoticonSets::FacePng("grin").empty());
}

// The demo world's canned content: links and common files come with a new session, each canned
// list (company, personal and group replies, materials) is a list file of the service. A world
// with data of its own has none of them.
TEST_F(WorldTest, TheDemoWorldHasCannedContentOfEachKindAndOtherWorldsNone) {
    const std::string start = Poll(session, -1);
    EXPECT_NE(start.find("<msg tp=\"827\""), std::string::npos) << start;
    EXPECT_NE(start.find("http://127.0.0.1/shop/help.html"), std::string::npos);
    EXPECT_NE(start.find("<msg tp=\"847\""), std::string::npos);
    EXPECT_NE(start.find("price-list.txt"), std::string::npos);
    // The operator's favourites, a folder and a link beside it.
    const size_t favourites = start.find("<msg tp=\"834\"");
    ASSERT_NE(favourites, std::string::npos) << start;
    EXPECT_NE(
        start.find("<dir na='Shop pages' ><favor id='f1' na='Help' url='http://127.0.0.1/shop/help.html'",
                   favourites),
        std::string::npos)
        << start;
    EXPECT_NE(start.find("</dir><favor id='f2' na='Sale'", favourites), std::string::npos) << start;
    // The common file downloads from the stand-in.
    const auto file = Get("/files/common/price-list.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(200, file->status);

    // A list file of a kind: the message that names it, and the file's text.
    auto listFile = [&](const char* kind, const char* held) -> std::string {
        const auto asked =
            Get(std::string("/OperatorServer?cmd=358&faqType=") + kind + "&faqTimeStamp=" + held, session);
        if (!asked || asked->status != 200) return "no answer";
        const std::string answer = Poll(session, last);
        const size_t at = answer.find("<msg tp=\"863\"");
        if (at == std::string::npos) return "";
        last = LastTm(answer);
        const std::string url = MsgAttr(answer.substr(at), "furl");
        const std::string base = service.BaseUrl();
        if (url.rfind(base, 0) != 0) return "elsewhere: " + url;
        const auto got = Get(url.substr(base.size()), session);
        return got && got->status == 200 ? got->body : "not served";
    };
    const struct {
        const char* kind;
        const char* tp;
        const char* text;
    } lists[] = {
        {"0", "816", "感谢您的咨询"},
        {"1", "848", "One moment please"},
        {"3", "8036", "新品海报"},
        {"4", "848", "<skill name='订单组' id='s-orders'"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.kind);
        const std::string document = listFile(l.kind, "-1");
        EXPECT_NE(document.find(std::string("<msg tp='") + l.tp + "'"), std::string::npos) << document;
        EXPECT_NE(document.find(l.text), std::string::npos) << document;
        // A client holding the version hears of no file.
        EXPECT_EQ(listFile(l.kind, "demo-1"), "");
    }

    // A world of its own data: no canned lists at all.
    std::string error;
    ASSERT_TRUE(testservice::WorldLoader::LoadText(
        R"({"company":{"id":"demo"},"operators":[{"account":"alice","password":"alice-pass",)"
        R"("operatorId":"op-alice","name":"Alice"}]})",
        "", service.GetWorld(), error))
        << error;
    session = Login(alice);
    ASSERT_FALSE(session.empty());
    const std::string bare = Poll(session, -1);
    EXPECT_EQ(bare.find("<msg tp=\"827\""), std::string::npos) << bare;
    EXPECT_EQ(bare.find("<msg tp=\"847\""), std::string::npos) << bare;
    EXPECT_EQ(bare.find("<msg tp=\"834\""), std::string::npos) << bare;
    last = LastTm(bare);
    for (const auto& l : lists) EXPECT_EQ(listFile(l.kind, "-1"), "") << l.kind;
}

}  // namespace

namespace {

// The tests' hand-over: the waiting visitor goes to the operator online with its opening text.
TEST_F(WorldTest, TheHandOverSettingGivesTheWaitingVisitorToTheOperatorOnline) {
    testservice::WorldScript& script = service.Script();
    script.SetHandOverWaiting(true);
    for (int tick = 0; tick < 6; ++tick) script.Tick();  // arrive (3), wait (2), accepted (1)
    EXPECT_EQ(3u, script.Position());
    EXPECT_EQ("803,859,817,817,817,817,801,802", NewTypes());
    EXPECT_EQ("op-alice", MsgAttr(lastAnswer, "oid"));
    EXPECT_EQ("Hello, I have a question about my order.", MsgAttr(lastAnswer, "q"));
}

// Each navigation entry the demo operators have opens a page of the stand-in, not "not found".
TEST_F(WorldTest, TheDemoOperatorsNavigationEntriesHavePages) {
    service.GetWorld().UpdateConfig(
        [](testservice::ServiceConfig& c) { c.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages"; });
    for (const char* key : {"1001", "1002", "1004", "1029", "1051"}) {
        SCOPED_TRACE(key);
        const auto page =
            Get(std::string("/OperatorServer?cmd=3048&Operator=op-alice&pageKey=") + key, session);
        ASSERT_TRUE(page);
        EXPECT_EQ(200, page->status) << page->body;
        EXPECT_NE(page->body.find("navigation page"), std::string::npos);
    }
}
}  // namespace
