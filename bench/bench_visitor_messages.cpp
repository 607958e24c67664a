// Visitor messages: a poll answer of 1,000 visitor-arrival and page-trail messages, from the
// answer text to the agent's visitors and the events raised, against a bare TinyXML-2 parse of
// the same text (goal: within 4x); and one visitor arrival from the poll answer to its
// visiting-web event (the one the visitor list redraws the row on) on the user-interface
// thread, through the delivery thread, against a call queued to the same loop by a thread
// already running (goal: within 10x, and a median under 1 ms).

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

#include "BenchHandoff.h"
#include "BenchRatio.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "XvDownMessage/Visitor/SurferInfo.h"
#include "XvDownMessage/Visitor/TracingInfo.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;
using Clock = std::chrono::steady_clock;

namespace {

// Counts the events and notes when the last one arrived.
class EventSink : public IMsgBase {
public:
    EventSink() {
        for (int id : {MSG_ON_VISITING_WEB, MSG_ON_CUR_TRACING_LIST_CHANGED})
            CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~EventSink() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        ++count;
        if (data->GetMsgId() == MSG_ON_VISITING_WEB) lastVisit = Clock::now();
    }
    std::atomic<int> count{0};
    Clock::time_point lastVisit;
};

// Half arrivals, half page visits of the arrived visitors.
std::string Answer(int count, int round) {
    std::string text = "<msgs>";
    for (int i = 0; i < count; ++i) {
        const std::string vid = "v" + std::to_string(round) + "-" + std::to_string(i / 2);
        const std::string tm = std::to_string(1700000000000LL + i);
        if (i % 2 == 0)
            text +=
                "<msg tp=\"803\" tm=\"" + tm + "\" vid=\"" + vid +
                "\" vna=\"Visitor\" vtp=\"3\" etm=\"1700000000000\" ip=\"10.0.0.1\" cou=\"中国\" pvc=\"P\" "
                "ct=\"C\" lan=\"zh\" ckid=\"ck\" tms=\"1\" channelType=\"web\" isVip=\"0\"/>";
        else
            text += "<msg tp=\"817\" tm=\"" + tm + "\" vid=\"" + vid +
                    "\" act=\"0\" url=\"https://shop.example/p/" + std::to_string(i) +
                    "\" na=\"Product page\" ser=\"\" key=\"\" ref=\"https://search.example/\" cn=\"c\" "
                    "page=\"p\" "
                    "etm=\"1700000000001\" kw=\"\"/>";
    }
    return text + "</msgs>";
}

void QuietLog() {
    static const bool done = [] {
        auto dir = std::filesystem::temp_directory_path() / "vostrel_bench_log";
        std::filesystem::create_directories(dir);
        VLOGER.SetRootFolder(dir.string());
        VLOGER.SetLevel(static_cast<int>(LogLevel::Error));
        // The units are referred to, so that they and their registrations are linked.
        benchmark::DoNotOptimize(typeid(SurferInfo).name());
        benchmark::DoNotOptimize(typeid(TracingInfo).name());
        return true;
    }();
    (void)done;
}

// The agent and a main loop on this thread, for as long as the object lives.
struct AgentWorld {
    AgentWorld() {
        QuietLog();
        DispatchTestAccess::RestartQueues();
        dispatch_set_main_window(&loop);
        SessionContext::GetInstance().SetMainWindowReady(true);
        SessionContext::GetInstance().SetLoggedOut(false);
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->LoginOperator->id = "op1";
    }
    ~AgentWorld() {
        g_BusinessAgent = nullptr;
        agent.reset();
        dispatch_set_main_window(nullptr);
    }
    LocalMainLoop loop;
    std::unique_ptr<BusinessAgent> agent;
};

// Parse and process one answer, as the receiver and the delivery would, on this thread.
void ProcessAnswer(ReceivingLiveMessageAgent& receiver, CMsgRecvList& list, const std::string& text) {
    receiver.ParseToSendLiveMessage(text, false);
    MsgList batch;
    list.Swap(&batch);

    for (auto& m : batch) m->ProcessMsg();
}

void BM_VisitorAnswerToAgent(benchmark::State& state) {
    AgentWorld world;
    EventSink events;
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    const std::string text = Answer(1000, 0);
    for (auto _ : state) {
        ProcessAnswer(*receiver, list, text);
        state.PauseTiming();
        if (world.agent->VisitorMap.size() != 500) {
            state.SkipWithError("visitors lost");
            break;
        }
        world.agent->GridUpdateList->Take();
        world.agent->VisitorMap.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_VisitorAnswerToAgent)->Unit(benchmark::kMicrosecond);

void BM_RawTinyXmlParse(benchmark::State& state) {
    const std::string text = Answer(1000, 0);
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RawTinyXmlParse)->Unit(benchmark::kMicrosecond);

void PrintAnswerRatio() {
    AgentWorld world;
    EventSink events;
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    const std::string text = Answer(1000, 0);
    // Rounds alternate between the two, so that a busy machine slows both alike; each round
    // starts from an agent without visitors.
    std::vector<double> ours, raw;
    for (int i = 0; i < 60; ++i) {
        auto start = Clock::now();
        {
            tinyxml2::XMLDocument doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.RootElement());
        }
        raw.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        start = Clock::now();
        ProcessAnswer(*receiver, list, text);
        ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        world.agent->GridUpdateList->Take();
        world.agent->VisitorMap.Clear();
    }
    std::sort(ours.begin(), ours.end());
    std::sort(raw.begin(), raw.end());
    benchratio::Print(
        "1000 arrival and trail messages to the agent (" + std::to_string(events.count.load()) + " events)",
        ours[ours.size() / 2], "raw TinyXML-2 parse", raw[raw.size() / 2], "us", 4);
}

void PrintArrivalLatency() {
    AgentWorld world;
    EventSink events;
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    auto deliver = CMsgRecvDeliver::Create(&list);
    deliver->Activate();
    // The receiving thread: takes each answer as a poll brings it and notes when it had it.
    std::mutex lock;
    std::condition_variable wake;
    std::string pending;
    bool quit = false;
    Clock::time_point answered;
    std::thread receiving([&] {
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            wake.wait(g, [&] { return quit || !pending.empty(); });
            if (quit) return;
            const std::string answer = std::move(pending);
            pending.clear();
            answered = Clock::now();
            g.unlock();
            receiver->ParseToSendLiveMessage(answer, false);
            g.lock();
        }
    });
    std::vector<double> ms;
    for (int i = 0; i < 300; ++i) {
        const int before = events.count;
        {
            std::lock_guard<std::mutex> g(lock);
            pending = "<msgs><msg tp=\"803\" tm=\"" + std::to_string(1700000000000LL + i) + "\" vid=\"a" +
                      std::to_string(i) +
                      "\" vna=\"V\" etm=\"1\" cou=\"中国\" pvc=\"P\" ct=\"C\" channelType=\"web\"/></msgs>";
        }
        wake.notify_all();
        if (!world.loop.RunUntil([&] { return events.count > before; }, std::chrono::seconds(5))) break;
        std::lock_guard<std::mutex> g(lock);
        ms.push_back(std::chrono::duration<double, std::milli>(events.lastVisit - answered).count());
    }
    {
        std::lock_guard<std::mutex> g(lock);
        quit = true;
    }
    wake.notify_all();
    receiving.join();
    deliver->SetStop(true);
    world.loop.RunUntil([&] { return deliver->Finished(); }, std::chrono::seconds(5));
    if (ms.empty()) {
        std::printf("no arrival reached the main thread\n");
        return;
    }
    std::sort(ms.begin(), ms.end());
    // The baseline: the same loop taking a call sent from another thread.
    const double handoff = benchratio::MedianHandoffMillis(world.loop, 300);
    const double median = ms[ms.size() / 2];
    const std::string figure =
        "one arrival, poll answer to the visiting-web event on the main thread, median of " +
        std::to_string(ms.size());
    benchratio::Print(figure, median, "a call queued to the loop by a running thread", handoff, "ms", 10);
    benchratio::Print(figure + ", at most 1 ms", median, "1 ms", 1.0, "ms", 1);
}

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    PrintAnswerRatio();
    PrintArrivalLatency();
    return benchratio::ExitCode();
}
