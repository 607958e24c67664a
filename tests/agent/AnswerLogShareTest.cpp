// One server answer's share of the log: the lines about visitors the program does not know, one
// or more per message, become one summary line per answer, so that a large answer cannot push
// what the day logged before it out of the log.
#include <algorithm>

#include "AgentReceiverWorld.h"
#include "LogCapture.h"

namespace agenttest {
namespace {

using AnswerLogShare = AgentReceiverWorld;

TEST_F(AnswerLogShare, MessagesAboutUnknownVisitorsGiveOneLineAnAnswer) {
    LogCapture log;
    LOG_INFO("AnswerLogShare", "logged before the answer");
    // Known types naming visitors the program does not know: a chat's end (806) and a time-out
    // notice (8040), thousands of each in one answer, the marker last.
    constexpr int kEach = 4000;
    std::string answer = "<msgs>";
    for (int i = 0; i < kEach; ++i) {
        const std::string vid = "ghost-" + std::to_string(i);
        answer +=
            "<msg tp=\"806\" tm=\"" + std::to_string(1000 + 2 * i) + "\" id=\"" + vid + "\" ptp=\"0\"/>";
        answer += "<msg tp=\"8040\" tm=\"" + std::to_string(1001 + 2 * i) + "\" vid=\"" + vid + "\"/>";
    }
    answer += "<msg tp=\"" + std::to_string(kMarkerType) + "\" tm=\"" + std::to_string(1000 + 2 * kEach) +
              "\"/></msgs>";
    const int before = MarkersSeen().load();
    service.SetCannedAnswer(303, answer);
    ASSERT_TRUE(loop.RunUntil([&] { return MarkersSeen().load() > before; }, 30s))
        << "the answer was processed";
    service.ClearCannedAnswers();
    ASSERT_TRUE(Settle());
    const int answers = MarkersSeen().load() - before - 1;  // the canned answer may have come more than once
    ASSERT_GE(answers, 1);

    size_t summaries = 0, ghostLines = 0, bytes = 0;
    bool whole = false;
    for (const std::string& line : log.Lines()) {
        if (line.find("ghost-") == std::string::npos) continue;
        ++ghostLines;
        bytes += line.size();
        if (line.find("[Warn] CMsgRecvDeliver::Deliver : ") == std::string::npos) continue;
        if (line.find(" lines about its messages held back in one answer") == std::string::npos) continue;
        ++summaries;
        // Every message said twice that its visitor is unknown; the line counts them by place.
        whole = whole || line.find(std::to_string(4 * kEach) + " lines about") != std::string::npos;
        EXPECT_NE(line.find("BusinessAgent::GetVisitorByID x" + std::to_string(2 * kEach)), std::string::npos)
            << line;
        EXPECT_NE(line.find("the first: BusinessAgent::GetVisitorByID: ghost-0,the vid cannot find!"),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(ghostLines, summaries) << "no line of its own for any of the messages";
    // One summary an answer; the canned answer may be fetched once more before it is cleared, and
    // that fetch, whose marker the counting above may miss, brings a summary of its own.
    EXPECT_LE(summaries, 2 * static_cast<size_t>(answers));
    EXPECT_TRUE(whole) << "one answer's lines are counted in one summary";
    EXPECT_LT(bytes, 1024u * static_cast<size_t>(answers));
    EXPECT_TRUE(log.Has("logged before the answer"));

    // Outside an answer a lookup that finds nothing still says so at once.
    EXPECT_EQ(agent->GetVisitorByID("ghost-window"), nullptr);
    EXPECT_TRUE(log.Has("Warn", "BusinessAgent::GetVisitorByID", "ghost-window,the vid cannot find!"));
}

// Every kind of message that looks up what it names, or reads a number, in an answer of thousands
// naming nothing the program knows and numbers that are none: the log grows by a few lines an
// answer, not by a line a message.
TEST_F(AnswerLogShare, EveryKindThatFindsNothingOrReadsNoNumberGivesAFewLinesAnAnswer) {
    struct Case {
        const char* what;
        const char* attributes;  // "#" stands for the message's number
    } cases[] = {
        {"8053 browser data", "tp=\"8053\" vid=\"ghost-#\""},
        {"853 end of a joined chat", "tp=\"853\" vid=\"ghost-#\" oid=\"ghost-op\" na=\"x\""},
        {"823 transfer offered", "tp=\"823\" vid=\"ghost-#\" oid=\"ghost-op\""},
        {"835 file received", "tp=\"835\" pid=\"ghost-#\" vid=\"ghost-#\" fid=\"f\" fna=\"a.txt\""},
        {"828 transferred history", "tp=\"828\" vid=\"ghost-#\" oid=\"ghost-op\""},
        {"8043 joined chat's message", "tp=\"8043\" vid=\"ghost-#\" oid=\"ghost-op\" type=\"1\""},
        {"604 file refused", "tp=\"604\" vid=\"ghost-#\" fna=\"a.txt\""},
        {"855 invitation", "tp=\"855\" vid=\"ghost-#\" oid=\"ghost-op\""},
        {"8080 file to a joined chat", "tp=\"8080\" vid=\"ghost-#\" type=\"1\" mediaTime=\"x\""},
        {"8111 mass message", "tp=\"8111\" vid=\"ghost-#\" tm=\"x\" sendTime=\"y\""},
        {"805 transfer refused", "tp=\"805\" vid=\"ghost-#\""},
        {"8160 AI input result", "tp=\"8160\" vid=\"ghost-#\" type=\"1\""},
        {"8127 assistant state", "tp=\"8127\" vid=\"ghost-#\" enable=\"1\""},
        {"8066 assistant content", "tp=\"8066\" vid=\"ghost-#\" tm=\"x\""},
        {"8266 AI attention", "tp=\"8266\" vid=\"ghost-#\" ty=\"x\""},
        {"8012 colleague's chat count", "tp=\"8012\" oid=\"ghost-#\" count=\"x\""},
        {"825 colleague's message", "tp=\"825\" fid=\"ghost-#\" totype=\"1\" ttp=\"x\""},
        {"806 logout or gone", "tp=\"806\" id=\"ghost-#\" ptp=\"x\""},
        {"818 typing", "tp=\"818\" vid=\"ghost-#\""},
    };
    constexpr int kEach = 2000;
    for (const Case& c : cases) {
        LogCapture log;
        std::string answer = "<msgs>";
        for (int i = 0; i < kEach; ++i) {
            std::string attributes = c.attributes;
            for (size_t at; (at = attributes.find('#')) != std::string::npos;)
                attributes.replace(at, 1, std::to_string(i));
            answer += "<msg " + attributes + "/>";
        }
        answer += "<msg tp=\"" + std::to_string(kMarkerType) + "\"/></msgs>";
        const int before = MarkersSeen().load();
        service.SetCannedAnswer(303, answer);
        ASSERT_TRUE(loop.RunUntil([&] { return MarkersSeen().load() > before; }, 30s)) << c.what;
        service.ClearCannedAnswers();
        ASSERT_TRUE(Settle()) << c.what;
        const int answers = MarkersSeen().load() - before - 1;
        ASSERT_GE(answers, 1) << c.what;

        // The canned answer may be fetched more often than its markers show: every fetch of it
        // says its size in a line of its own.
        size_t lines = 0, bytes = 0, fetched = 0;
        std::string firstLines;
        for (const std::string& line : log.Lines()) {
            if (line.find("[Info]") == std::string::npos && line.find("[Warn]") == std::string::npos &&
                line.find("[Error]") == std::string::npos)
                continue;
            ++lines;
            bytes += line.size();
            if (line.find("ReceiveMSG: : " + std::to_string(answer.size()) + " bytes") != std::string::npos)
                ++fetched;
            if (lines <= 20) firstLines += line.substr(0, 200) + "\n";
        }
        const size_t fetches = std::max(fetched, static_cast<size_t>(answers));
        EXPECT_LE(lines, 8u * fetches + 4) << c.what << ":\n" << firstLines;
        EXPECT_LT(bytes, 4096u * fetches) << c.what;
    }
}

}  // namespace
}  // namespace agenttest
