// The golden history replies are what the stand-in answers for the seeded history; set
// VOSTREL_UPDATE_GOLDEN=1 to capture them again after a change of the stand-in.

#include <cstdlib>
#include <fstream>

#include "AgentServiceWorld.h"
#include "HistorySeed.h"

namespace agenttest {
namespace {

TEST(AgentHistoryGolden, StandInAnswersTheCapturedReplies) {
    auto& store = testservice::AgentHistoryStore::Instance();
    store.Set("v1", GoldenHistory(), true);
    const struct {
        const char* file;
        std::string reply;
    } cases[] = {{"history_reply.json", store.JsonReply("v1")}, {"history_reply.xml", store.XmlReply("v1")}};
    for (const auto& c : cases) {
        const std::string path = std::string(VOSTREL_TEST_DATA) + "/agent/" + c.file;
        if (std::getenv("VOSTREL_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << c.reply;
        EXPECT_EQ(ReadText(path), c.reply) << c.file;
    }
    store.Clear();
}

}  // namespace
}  // namespace agenttest
