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
        if (line.find(" lines about what the program does not know held back in one answer") ==
            std::string::npos)
            continue;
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

}  // namespace
}  // namespace agenttest
