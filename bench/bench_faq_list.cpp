// A company FAQ of 10,000 entries in 100 directories as the client meets it: the list message
// arrives (created by type, read, applied to the agent), is saved to its cache file and read
// back from it, against one raw TinyXML-2 parse and print of the same document. The two take
// turns so that both meet the same load; the median of the pairs' ratios is printed with its
// goal (within 3x).

#include <tinyxml2.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "agent/BusinessAgent.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace {

using namespace Quillmead::Vostrel;

const std::string& Document() {
    static const std::string text = [] {
        std::string t =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><content><msg tp=\"816\" tm=\"1700000000000\" "
            "ver=\"v9\">";
        for (int d = 0; d < 100; ++d) {
            t += "<dir na=\"目录 " + std::to_string(d) + " &amp; more\">";
            for (int i = 0; i < 100; ++i) {
                const std::string id = std::to_string(d * 100 + i);
                t += "<faq id=\"" + id + "\" ft=\"标题 " + id + "\" oid=\"12\">您好，这是第 " + id +
                     " 条常用回复 &lt;b&gt;text&lt;/b&gt; with some more words to make it a reply</faq>";
            }
            t += "</dir>";
        }
        return t + "</msg></content>";
    }();
    return text;
}

void RawParseAndPrint(const std::string& text) {
    tinyxml2::XMLDocument doc;
    doc.Parse(text.data(), text.size());
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    benchmark::DoNotOptimize(printer.CStr());
}

class World : public benchagent::AgentWorld {
public:
    World() : AgentWorld("vostrel_bench_faq") {}
    // Arrival (with its cache save) and the cache read back.
    bool Run(const std::string& text) {
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(816);
        if (!message) return false;
        message->Restore(text);
        message->ProcessMsg();
        loop.ProcessPending();
        if (!agent->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq)) return false;
        loop.ProcessPending();
        return agent->FaqMsg && agent->FaqMsg->roots.size() == 1 &&
               agent->FaqMsg->roots[0]->dirs.size() == 100;
    }
};

}  // namespace

int main() {
    World world;
    const std::string& text = Document();
    if (!world.Run(text)) {
        std::printf("FAQ list not registered or not read back: the bench needs the agent library whole\n");
        return 1;
    }
    // The two take turns back to back, by the wall clock (the save may run on a pool); the
    // figure is the median of the pairs' ratios (the ratio of the fastest of 15 rounds each read
    // 2.3-3.3 from one run to the next).
    const auto wallNs = [](auto&& fn) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    };
    const benchratio::PairedFigures paired =
        benchratio::PairedTurns([&] { return wallNs([&] { world.Run(text); }); },
                                [&] { return wallNs([&] { RawParseAndPrint(text); }); }, 41);
    benchratio::PrintRatio("FAQ list of 10000 entries: arrival, cache save and read back", paired.value / 1e6,
                           "raw TinyXML-2 parse and print", paired.baseline / 1e6, "ms", 3.0, paired.ratio);
    return benchratio::ExitCode();
}
