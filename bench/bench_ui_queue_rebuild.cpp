// The title bar's queue rebuild against its plain baseline: 2,000 waiting and 500 chatting
// visitors; each round rebuilds the three visitor lists and the counters, and the open
// online-queue drop-down with every waiting visitor's row and wait time sorted by wait start,
// against sorting the same wait-start stamps and formatting the same row and wait texts with
// plain std::string. Between rounds every visitor's wait start moves by a second, so each
// round really rebuilds. The goal: within 2 times the baseline.
//
// A round was 8.4 M instructions against the baseline's 6.3 M (callgrind, the steady rounds),
// most of them allocations: every refill freed and made again each visitor's line, id and id
// index node, the drop-down's rows copied each line and id once more, every wait time became a
// new QString and the chat list was joined into one text to see that it had not changed. Now a
// refill writes its lines and ids into the strings of the last one (TNavigationList keeps them)
// and indexes the ids in one flat table hashed without letter case, the rows are sorted as
// (wait start, place in the list) pairs and compared with the shown ones before anything is
// copied, an unchanged row's wait time is written over its old characters, and the chat and
// transfer lists are compared line by line with the lines last shown. A round is 4.2 M
// instructions with half the first-level cache misses; the ratio went from 1.95-2.08 to
// 0.72-0.91 (median 0.77 of five runs on the shared machine).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "agent/BusinessAgentTestAccess.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kWaiting = 2000;
constexpr int kChatting = 500;
constexpr int64_t kNow = 1'800'000'000'000;

const char* const kSurnames[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "Anna", "Bob"};

struct World : benchagent::AgentWorld {
    std::vector<Visitor*> waiting, chatting;
    TMainTitlebarFrame* bar = nullptr;
    int64_t shift = 0;

    World() : AgentWorld("bench_queue_rebuild") {
        BusinessAgentTestAccess::SetTickSource(*agent, [] { return int64_t{0}; });
        agent->InitServerTimestamp(kNow);
        AppConfig::GetGeneralConfig()->WaitForCnt = 0;  // every waiting visitor
        std::mt19937 random(7);
        for (int i = 0; i < kWaiting + kChatting; ++i) {
            Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v" + std::to_string(100000 + i)));
            v->contact.name =
                std::string(kSurnames[random() % 10]) + kGiven[random() % 12] + kGiven[random() % 12];
            if (i < kWaiting) {
                v->state = 1;
                v->waitStartTime = kNow - static_cast<int64_t>(random() % (40LL * 3600 * 1000));
                waiting.push_back(v);
            } else {
                v->state = 2;
                auto* chat = new VChatItems();
                chat->SetVisitor(v);
                chat->SetOperator(agent->LoginOperator.get());
                v->currentChat = chat;
                chatting.push_back(v);
            }
            VisitorManager::GetInstance()->Add(v);
        }
        bar = new TMainTitlebarFrame();
        bar->resize(1158, 30);
        bar->UpdateWaitForCallButton();
        bar->UpdateQueueLists();
        bar->WaitForChatList()->ShowAt(100, 100);
    }
    ~World() {
        delete bar;
        VisitorManager::GetInstance()->Clear();
    }
    void Age() {
        ++shift;
        for (Visitor* v : waiting) v->waitStartTime -= 1000;
    }
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

void Rebuild(World& w) {
    w.Age();
    w.bar->UpdateQueueLists();
}

struct PlainRow {
    int64_t start;
    std::string text, wait;
};

// The baseline: the same stamps sorted and the same texts formatted with plain strings.
size_t PlainRebuild(World& w) {
    w.Age();
    std::vector<PlainRow> rows;
    rows.reserve(w.waiting.size());
    for (const Visitor* v : w.waiting) {
        const int64_t s = (kNow - v->waitStartTime) / 1000;
        char wait[32];
        std::snprintf(wait, sizeof wait, "%02" PRId64 ":%02d:%02d", s / 3600, static_cast<int>(s / 60 % 60),
                      static_cast<int>(s % 60));
        rows.push_back({v->waitStartTime, "访客" + v->contact.name + "请求对话", wait});
    }
    std::sort(rows.begin(), rows.end(),
              [](const PlainRow& a, const PlainRow& b) { return a.start < b.start; });
    std::vector<std::string> chats;
    chats.reserve(w.chatting.size());
    for (const Visitor* v : w.chatting) chats.push_back("与访客" + v->contact.name + "对话中");
    return rows.size() + chats.size();
}

void BM_QueueRebuild(benchmark::State& state) {
    for (auto _ : state) Rebuild(TheWorld());
}
void BM_PlainSortAndFormat(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlainRebuild(TheWorld()));
}
BENCHMARK(BM_QueueRebuild);
BENCHMARK(BM_PlainSortAndFormat);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheWorld();
    return benchratio::Run(
        argc, argv, "BM_QueueRebuild", "BM_PlainSortAndFormat",
        "sorting stamps and formatting with std::string",
        [] { return "queue rebuild of 2,000 waiting and 500 chatting visitors"; }, 2.0);
}
