#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "session/FastServerDetectorTestAccess.h"

using namespace sessiontest;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {

class DetectorTest : public SessionFixture {
protected:
    TFastServerDetector& detector = *TFastServerDetector::GetInstance();

    bool WaitDetected() {
        return loop.RunUntil([&] { return detector.IsDetected(); }, 5s) && detector.WaitForProbes(5000);
    }
    size_t Probes(const testservice::TestService& s) const {
        size_t n = 0;
        for (auto& r : s.RecordedRequests()) n += r.cmd == 327;
        return n;
    }
};

TEST_F(DetectorTest, CommandDomainsTakeTheFastServersSchemeAndPath) {
    struct Case {
        const char* fast;
        const char* list;
        std::vector<std::string> domains;
    } cases[] = {
        {"https://HOST-A/app",
         "HOST-B,HOST-C:8080",
         {"https://HOST-A/app", "https://HOST-B/app", "https://HOST-C:8080/app"}},
        {"https://HOST-A", "HOST-B,HOST-C:8080", {"https://HOST-A", "https://HOST-B", "https://HOST-C:8080"}},
        {"HOST-A/app", "HOST-B", {"HOST-A/app", "http://HOST-B"}},
        {"http://A", "", {"http://A"}},
        {"http://A", "B,,C", {"http://A", "http://B", "http://C"}},
    };
    for (const auto& c : cases) {
        FastServerDetectorTestAccess::Reset();
        detector.SetFastServerUrl(c.fast);
        detector.SetCmdDomains(c.list, "KEY-1");
        EXPECT_EQ(c.domains, detector.GetCmdDomains()) << c.fast << " + " << c.list;
        EXPECT_EQ("KEY-1", detector.GetAppKey());
        EXPECT_EQ(c.fast, detector.GetCurCmdDomain()) << "SetCmdDomains keeps the current domain";
    }
    EXPECT_EQ("", detector.GetFastServerUrl()) << "request texts stay relative";
}

TEST_F(DetectorTest, RotationWrapsKeepsOnUnknownAndNeverStaysEmpty) {
    detector.SetFastServerUrl("http://A");
    detector.SetCmdDomains("B,C", "k");
    struct Step {
        const char* failed;
        const char* current;
    } steps[] = {{"http://A", "http://B"},
                 {"http://B", "http://C"},
                 {"http://C", "http://A"},
                 {"http://X", "http://A"}};
    for (const auto& s : steps) {
        detector.GenerateNewCmdDomains(s.failed);
        EXPECT_EQ(s.current, detector.GetCurCmdDomain()) << "after " << s.failed;
    }
    FastServerDetectorTestAccess::Reset();
    detector.GenerateNewCmdDomains("");
    EXPECT_EQ(service.BaseUrl(), detector.GetCurCmdDomain()) << "an empty current one takes the fast server";

    // A server set later (a probe or a login redirect) joins the list, so rotation goes on.
    detector.SetFastServerUrl("http://A");
    detector.SetCmdDomains("B", "k");
    detector.SetFastServerUrl("http://Z");
    detector.GenerateNewCmdDomains("http://Z");
    EXPECT_EQ("http://A", detector.GetCurCmdDomain());
}

TEST_F(DetectorTest, ListedServersAreProbedOnceAndAWorkingOneWins) {
    service.SetServerList({service.BaseUrl(), service.BaseUrl(), "http://127.0.0.1:1"});
    detector.StartDetecting();
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(service.BaseUrl(), detector.GetFixedFastServerUrl());
    EXPECT_EQ(service.BaseUrl(), detector.GetCurCmdDomain());
    EXPECT_EQ(5u, Probes(service)) << "the address listed twice is probed once";
}

TEST_F(DetectorTest, FirstQualifyingProbeWinsAndAFailingOneNever) {
    testservice::TestService slow, flaky;
    ASSERT_TRUE(slow.Start());
    ASSERT_TRUE(flaky.Start());
    slow.AddFault(FaultRule::Command(327, FaultKind::DelayOnly).WithDelay(60));
    flaky.AddFault(FaultRule::Command(327, FaultKind::HttpStatus, 3).WithStatus(502));
    service.SetServerList({slow.BaseUrl(), flaky.BaseUrl()});
    detector.StartDetecting();
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(slow.BaseUrl(), detector.GetFixedFastServerUrl()) << "3 of 5 failed: the flaky one never wins";
    EXPECT_EQ(5u, Probes(flaky));

    // Only the failing one listed: detection ends without a winner and the first configured
    // server serves.
    flaky.ClearFaults();
    flaky.AddFault(FaultRule::Command(327, FaultKind::HttpStatus, 3).WithStatus(502));
    FastServerDetectorTestAccess::Reset();
    service.SetServerList({flaky.BaseUrl()});
    detector.StartDetecting();
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(service.BaseUrl(), detector.GetCurCmdDomain());
    EXPECT_EQ(service.BaseUrl(), detector.GetFixedFastServerUrl());
}

TEST_F(DetectorTest, NoListEndsDetectionAtOnceWithTheFirstConfiguredServer) {
    service.AddFault(FaultRule::Command(342, FaultKind::HttpStatus).WithStatus(502));
    detector.StartDetecting();
    EXPECT_TRUE(detector.IsDetected()) << "right after StartDetecting";
    EXPECT_EQ(service.BaseUrl(), detector.GetFastServerBase());
    EXPECT_EQ(service.BaseUrl(), detector.GetCurCmdDomain()) << "the login has a host to go to";

    // An answer whose second entry is empty: the first configured server stands in and ends it.
    service.ClearFaults();
    service.SetCannedAnswer(
        342, "<r><msg tp=\"0\" tm=\"0\"><u>http://127.0.0.1:1</u><u></u><u>http://c</u></msg></r>");
    FastServerDetectorTestAccess::Reset();
    detector.StartDetecting();
    ASSERT_TRUE(WaitDetected());
    EXPECT_EQ(service.BaseUrl(), detector.GetFixedFastServerUrl());
    EXPECT_EQ(5u, Probes(service));
}

}  // namespace
