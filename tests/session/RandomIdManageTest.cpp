#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SessionTestSupport.h"
#include "session/RandomIdManage.h"

using namespace sessiontest;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {

class RandomIdTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Loginer loginer;
        auto result = RunLogin(loginer, Attempt());
        ASSERT_TRUE(result && result->success);
        TFastServerDetector::GetInstance()->SetCmdDomains(result->cmdDomains, result->appKey);
        SessionContext::GetInstance().SetCurrentOperatorId(result->operatorId);
        ids.SetRandomId("");
    }
    std::string Get(bool force) {
        std::string out = "unset";
        ids.GetRandomId(
            force, [](const Quillmead::Net::HttpRequestPtr& r, bool s) { PrepareHttpRequest(r, s); }, out);
        return out;
    }
    CRandomIdMangage& ids = *CRandomIdMangage::GetInstance();
};

TEST_F(RandomIdTest, KeptIdIsUsedUntilForcedOrUnusable) {
    ids.SetRandomId("4711");
    EXPECT_EQ("4711", Get(false));
    EXPECT_EQ(0u, Requests(325).size()) << "a usable kept id needs no request";

    const std::string fresh = Get(true);
    EXPECT_TRUE(CRandomIdMangage::IsUsable(fresh));
    EXPECT_NE("4711", fresh);
    auto fetches = Requests(325);
    ASSERT_EQ(1u, fetches.size());
    EXPECT_EQ(2u, fetches[0].Params("tm").size()) << "its own time stamp and the hook's";
    EXPECT_TRUE(fetches[0].HasParam("appKey")) << "the placeholder went through the hook";

    for (const char* unusable : {"", "0", "-1"}) {
        ids.SetRandomId(unusable);
        EXPECT_TRUE(CRandomIdMangage::IsUsable(Get(false))) << "kept \"" << unusable << "\" is fetched anew";
    }
}

TEST_F(RandomIdTest, ThreeZeroAnswersGiveAnEmptyIdAndOneErrorLine) {
    ids.SetRandomId("4711");
    service.AddFault(FaultRule::Command(325, FaultKind::ZeroAnswer, 3));
    LogCapture log;
    EXPECT_EQ("", Get(true)) << "a failed fetch replaced the kept id";
    EXPECT_EQ(3u, Requests(325).size());
    EXPECT_EQ(1, log.Count("Error", "CRandomIdMangage::GetRandomId failed ", "index 3"));
    EXPECT_TRUE(CRandomIdMangage::IsUsable(Get(false))) << "the next ask fetches again";
}

}  // namespace
