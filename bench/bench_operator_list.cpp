// The company's operator list (2,000 operators in 50 skill groups) as the receiver hands it
// over: created by type, restored from the message text and applied to the agent (its copy,
// the cache file, the event), against one plain TinyXML-2 parse of the same message. The last
// line prints the ratio of their fastest alternating rounds with its goal (within 3x).

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "agent/BusinessAgent.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace {

using namespace Quillmead::Vostrel;

const std::string& Message() {
    static const std::string text = [] {
        std::string t = "<r><msg tp=\"8044\" tm=\"1700000000000\" cid=\"8001\" ver=\"v42\"><opList>";
        for (int i = 0; i < 2000; ++i) {
            const std::string id = std::to_string(10000 + i);
            t += "<op oid=\"" + id + "\" gid=\"" + std::to_string(i % 50) + "\" otp=\"" +
                 std::to_string(i % 7 == 0 ? 5 : 4) + "\" ona=\"客服 " + id + " &amp;amp; team\" onn=\"op" +
                 id + "\" sid=\"" + std::to_string(i % 50) + "|" + std::to_string((i + 17) % 50) +
                 "\" osid=\"\" osoid=\"\" ccNo=\"80" + id + "\" avatarUrl=\"http://files.example/a/" + id +
                 ".png?s=64&amp;v=2\"/>";
        }
        return t + "</opList></msg></r>";
    }();
    return text;
}

void RawParse(const std::string& text) {
    tinyxml2::XMLDocument doc;
    doc.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(doc.RootElement());
}

// An agent with its cache folder, as after sign-in; the list is applied as the delivery does.
class World : public benchagent::AgentWorld {
public:
    World() : AgentWorld("vostrel_bench_oplist") {}
    bool Apply(const std::string& text) {
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(8044);
        if (!message) return false;
        message->Restore(text);
        message->ProcessMsg();
        loop.ProcessPending();
        return agent->OperatorListMsg != nullptr;
    }
};

void BM_RawParse(benchmark::State& state) {
    const std::string& text = Message();
    for (auto _ : state) RawParse(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawParse)->Unit(benchmark::kMicrosecond);

void BM_ApplyOperatorList(benchmark::State& state) {
    World world;
    const std::string& text = Message();
    if (!world.Apply(text)) {
        state.SkipWithError("the operator list is not registered");
        return;
    }
    for (auto _ : state) world.Apply(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ApplyOperatorList)->Unit(benchmark::kMicrosecond);

// The two in alternation, so that both meet the same load of a shared machine; the ratio of
// their fastest rounds (in milliseconds); false when the list is not registered.
bool Ratio(double& applyMs, double& rawMs) {
    World world;
    const std::string& text = Message();
    if (!world.Apply(text)) return false;
    double raw = 1e300, apply = 1e300;
    for (int round = 0; round < 41; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        RawParse(text);
        auto t1 = std::chrono::steady_clock::now();
        world.Apply(text);
        auto t2 = std::chrono::steady_clock::now();
        raw = std::min(raw, std::chrono::duration<double>(t1 - t0).count());
        apply = std::min(apply, std::chrono::duration<double>(t2 - t1).count());
    }
    applyMs = apply * 1e3;
    rawMs = raw * 1e3;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double apply = 0, raw = 0;
    if (!Ratio(apply, raw)) {
        std::printf("operator list not registered: the bench needs the agent library whole\n");
        return 1;
    }
    benchratio::Print("operator list of 2000 operators in 50 groups applied", apply, "raw XML parse", raw,
                      "ms", 3);
    return benchratio::ExitCode();
}
