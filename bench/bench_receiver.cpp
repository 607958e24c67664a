// The receiving side: parsing a poll answer of 1,000 messages into queued message objects
// against a bare TinyXML-2 parse of the same text (goal: within 2x), and the latency from a
// parsed poll answer to ProcessMsg on the main thread through the delivery thread, against a
// call queued to the same main loop by a running thread (goal: within 5x).
// Attribute reads compare names in place and start after the attribute last found, the type is
// read once per message, the markup walk takes 64 bytes at a time and the message types are a
// sorted list: parse ratio 1.89 -> 1.66 (medians of five paired runs, 1.79-1.93 -> 1.64-1.67).

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchHandoff.h"
#include "BenchRatio.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "TestService.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/RequestHooks.h"
#include "session/ServerAddressBook.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;
using Clock = std::chrono::steady_clock;

namespace {

// A message with a handful of short attributes and a text, like most chat events.
class BenchMsg : public XvDownMessage {
public:
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override {
        restoredAt = Clock::now();
        visitor = element.ReadAttributeString("vid");
        chat = element.ReadAttributeString("cid");
        kind = element.ReadAttributeInteger("k");
        text = element.Value();
    }
    void ProcessMsg() override;

    Clock::time_point restoredAt;
    std::string visitor, chat, text;
    int kind = 0;
};
VOSTREL_REGISTER_DOWN_MESSAGE(BenchMsg, 8001)

std::mutex g_latencyLock;
std::vector<double> g_latenciesMs;
std::atomic<int> g_processed{0};

void BenchMsg::ProcessMsg() {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - restoredAt).count();
    {
        std::lock_guard<std::mutex> g(g_latencyLock);
        g_latenciesMs.push_back(ms);
    }
    ++g_processed;
}

std::string Answer(int count) {
    std::string text = "<msgs>";
    for (int i = 0; i < count; ++i)
        text += "<msg tp=\"8001\" tm=\"" + std::to_string(1700000000000LL + i) + "\" vid=\"v" +
                std::to_string(i % 50) + "\" cid=\"c" + std::to_string(i) +
                "\" k=\"1\">visitor says hello &amp; asks about order " + std::to_string(i) + "</msg>";
    return text + "</msgs>";
}

void QuietLog() {
    static const bool done = [] {
        auto dir = std::filesystem::temp_directory_path() / "vostrel_bench_log";
        std::filesystem::create_directories(dir);
        VLOGER.SetRootFolder(dir.string());
        VLOGER.SetLevel(static_cast<int>(LogLevel::Error));
        return true;
    }();
    (void)done;
}

void BM_ParseIntoQueuedMessages(benchmark::State& state) {
    QuietLog();
    SessionContext::GetInstance().SetMainWindowReady(true);
    const std::string text = Answer(1000);
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    MsgList batch;
    for (auto _ : state) {
        receiver->ParseToSendLiveMessage(text, false);
        state.PauseTiming();
        list.Swap(&batch);
        if (batch.size() != 1000) state.SkipWithError("messages lost");
        batch.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParseIntoQueuedMessages)->Unit(benchmark::kMicrosecond);

void BM_RawTinyXmlParse(benchmark::State& state) {
    const std::string text = Answer(1000);
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RawTinyXmlParse)->Unit(benchmark::kMicrosecond);

void PrintParseRatio() {
    QuietLog();
    SessionContext::GetInstance().SetMainWindowReady(true);
    const std::string text = Answer(1000);
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    MsgList batch;
    // Rounds alternate, so that a busy spell of the machine slows both alike.
    std::vector<double> oursRounds, rawRounds;
    for (int round = 0; round < 200; ++round) {
        oursRounds.push_back(benchratio::MedianMicros(
            [&] {
                receiver->ParseToSendLiveMessage(text, false);
                list.Swap(&batch);
                batch.clear();
            },
            1));
        rawRounds.push_back(benchratio::MedianMicros(
            [&] {
                tinyxml2::XMLDocument doc;
                doc.Parse(text.data(), text.size());
            },
            1));
    }
    std::sort(oursRounds.begin(), oursRounds.end());
    std::sort(rawRounds.begin(), rawRounds.end());
    const double ours = oursRounds[oursRounds.size() / 2], raw = rawRounds[rawRounds.size() / 2];
    benchratio::Print("parse 1000 messages into queued objects", ours, "raw TinyXML-2 parse", raw, "us", 2);
}

void PrintDeliveryLatency() {
    QuietLog();
    DispatchTestAccess::RestartQueues();
    LocalMainLoop loop;
    dispatch_set_main_window(&loop);

    testservice::TestService service;
    testservice::Account account;
    account.companyId = "C1";
    account.account = "bench";
    account.operatorId = "op1";
    service.AddAccount(account, "x");
    if (!service.Start()) {
        std::printf("stand-in service did not start\n");
        return;
    }
    std::string sid = service.GetWorld().OpenSession(account, 1);
    SessionContext& ctx = SessionContext::GetInstance();
    auto book = std::make_shared<ServerAddressBook>();
    book->SetCmdDomains({service.BaseUrl()});
    book->SetAppKey(service.SessionOf("op1")->appKey);
    ctx.SetServerAddresses(book);
    ctx.SetConfiguredServers({service.BaseUrl()});
    ctx.SetCompanyId("C1");
    ctx.SetCurrentOperatorId("op1");
    ctx.SetSessionId(sid);
    ctx.SetMainWindowReady(true);
    InstallCommLogHandlers();

    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    receiver->SetSecondLength(std::chrono::milliseconds(1));  // polls back to back
    auto deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    receiver->Activate();
    loop.RunUntil([] { return false; }, std::chrono::milliseconds(200));
    {
        std::lock_guard<std::mutex> g(g_latencyLock);
        g_latenciesMs.clear();
    }
    const int samples = 200;
    for (int i = 0; i < samples; ++i) {
        int before = g_processed;
        service.QueueMessage(sid, "<msg tp=\"8001\" vid=\"v1\" cid=\"c1\" k=\"1\">hello</msg>");
        loop.RunUntil([&] { return g_processed > before; }, std::chrono::seconds(5));
    }
    receiver->Terminate();
    deliver->SetStop(true);
    loop.RunUntil([&] { return deliver->Finished() && receiver->Finished(); }, std::chrono::seconds(5));
    dispatch_set_main_window(nullptr);
    service.Stop();

    std::vector<double> ms;
    {
        std::lock_guard<std::mutex> g(g_latencyLock);
        ms = g_latenciesMs;
    }
    if (ms.empty()) {
        std::printf("no message was delivered\n");
        return;
    }
    std::sort(ms.begin(), ms.end());
    // The baseline: the same loop taking calls queued by a running thread, after waiting about
    // as long as it waits here for a message (the polls come 1 ms apart).
    DispatchTestAccess::RestartQueues();
    dispatch_set_main_window(&loop);
    const double handoff = benchratio::MedianHandoffMillis(loop, samples, std::chrono::milliseconds(1));
    dispatch_set_main_window(nullptr);
    benchratio::Print("poll answer to ProcessMsg on the main thread, median of " + std::to_string(ms.size()),
                      ms[ms.size() / 2], "a call queued to the loop by a running thread", handoff, "ms", 5);
}

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    PrintParseRatio();
    PrintDeliveryLatency();
    return benchratio::ExitCode();
}
