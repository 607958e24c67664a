// A company FAQ of 10,000 entries in 100 directories as the client meets it: the list message
// arrives (created by type, read, applied to the agent), is saved to its cache file and read
// back from it, against one raw TinyXML-2 parse and print of the same document. The rounds
// alternate so that both meet the same load; the ratio of their fastest rounds is printed with
// its goal (within 3x).

#include <tinyxml2.h>

#include <algorithm>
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
        if (!agent->Read_Cache_FaqUrlFavorOperatorDepartment(0)) return false;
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
    double raw = 1e300, ours = 1e300;
    for (int round = 0; round < 15; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        RawParseAndPrint(text);
        const auto t1 = std::chrono::steady_clock::now();
        world.Run(text);
        const auto t2 = std::chrono::steady_clock::now();
        raw = std::min(raw, std::chrono::duration<double, std::milli>(t1 - t0).count());
        ours = std::min(ours, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    benchratio::Print("FAQ list of 10000 entries: arrival, cache save and read back", ours,
                      "raw TinyXML-2 parse and print", raw, "ms", 3.0);
    return benchratio::ExitCode();
}
