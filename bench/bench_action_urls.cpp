// 1,000 operator actions turned into the request texts of their up-commands (every value
// encoded as a request value), against formatting the same texts with plain std::string
// appends. Printed at the end, each with its goal (within 2x): the ratio for the request texts
// of the commands, and for the whole action (building the command as well).
//
// What the commands do to stay near the appends: a parameter is "&name=value" written in one
// piece, the scan for bytes a value must encode looks at sixteen bytes at a time, the commands take
// their ids and short values as views, copied once into the command, and the command's block comes
// from the thread's freed blocks (session/CommandBlocks.h). The request text is written into room
// of its own on the stack (RequestPath, XvUpCommand/AgentCommand.h), its fixed head copied in one
// move, and becomes a std::string once at its final size: no append checks the capacity or calls
// the C library's memcpy per piece.
// Measured on a shared machine (paired runs, load 3): the whole action at 1.60-1.79x, the
// request texts alone at 0.82-0.92x (1.90-2.01x and 1.09-1.17x before the request text had room
// of its own); callgrind: 1067 instructions an action against 697 for the appends (1257 before).
// What is left is the command itself: an object of its own holding copies of its values (it is
// queued to a pool and sent later, on another thread); a visitor's long id and an item's message
// id are heap texts of their own, as they are handed on as std::string (visitor look-ups, upload
// jobs, log texts), and its creation time is read from the coarse clock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "XvUpCommand/Chat/AcceptTransfer.h"
#include "XvUpCommand/Chat/CloseVisitorChat.h"
#include "XvUpCommand/Chat/ExitParticipate.h"
#include "XvUpCommand/Chat/PickVisitor.h"
#include "XvUpCommand/Chat/Push.h"
#include "XvUpCommand/Chat/SendMsg.h"
#include "XvUpCommand/Chat/TransferChat.h"
#include "XvUpCommand/Chat/Typing.h"
#include "XvUpCommand/Operator/MonitorOperator.h"
#include "XvUpCommand/Operator/SetStatus.h"
#include "XvUpCommand/Visitor/MarkStar.h"

namespace {

using namespace Quillmead::Vostrel;

constexpr int kActions = 1000;

// What the actions are about: visitors with the service's long ids, operators, channels.
struct Action {
    int kind;
    std::string vid;
    std::string oid;
    std::string channel;
    std::string msgId;
    std::string rid;
};

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = [] {
        std::vector<Action> out;
        for (int i = 0; i < kActions; ++i)
            out.push_back({i % 10, "2024061812" + std::to_string(1000000 + i * 7919),
                           std::to_string(100 + i % 40), i % 3 ? "web" : "wechat",
                           "M_c_12_20231115061320_" + std::to_string(i), std::to_string(500000 + i)});
        return out;
    }();
    return actions;
}

// The command an action builds for it.
std::unique_ptr<XvUpMessage> Build(const Action& a) {
    switch (a.kind) {
        case 0:
            return std::make_unique<SetStatus>(a.kind % 3 + 1);
        case 1:
            return std::make_unique<Typing>(a.vid);
        case 2:
            return std::make_unique<PickVisitor>(a.vid, a.channel);
        case 3:
            return std::make_unique<CloseVisitorChat>(a.vid, true, "web");
        case 4:
            return std::make_unique<TransferChat>(a.vid, a.oid, "", a.channel);
        case 5:
            return std::make_unique<AcceptTransfer>(a.oid, a.vid, true, false, "", a.channel);
        case 6:
            return std::make_unique<MonitorOperator>(a.oid, true);
        case 7:
            return std::make_unique<MarkStar>(a.vid, a.channel, true);
        case 8: {
            auto m = std::make_unique<SendMsg>(a.vid, 3, "", "", "", "", "", false, false, 0, "");
            m->rid = a.rid;
            m->chatMsgId = a.msgId;
            return m;
        }
        default: {
            auto p = std::make_unique<Push>(a.vid, "http://p/", a.channel);
            p->rid = a.rid;
            p->chatMsgId = a.msgId;
            return p;
        }
    }
}

std::string ByCommand(const Action& a) {
    return Build(a)->GetRequestUrl();
}

std::string ByAppends(const Action& a) {
    std::string s;
    switch (a.kind) {
        case 0:
            s = "/OperatorServer?cmd=316&status=";
            s += std::to_string(a.kind % 3 + 1);
            return s;
        case 1:
            s = "/OperatorServer?cmd=307&visitorID=";
            s += a.vid;
            return s;
        case 2:
            s = "#####/OperatorServer?cmd=308&visitorID=";
            s += a.vid;
            s += "&imType=";
            s += a.channel;
            return s;
        case 3:
            s = "#####/OperatorServer?cmd=309&visitorID=";
            s += a.vid;
            s += "&popSurvey=1";
            return s;
        case 4:
            s = "/OperatorServer?cmd=311&visitorID=";
            s += a.vid;
            s += "&imType=";
            s += a.channel;
            s += "&operatorID=";
            s += a.oid;
            return s;
        case 5:
            s = "/OperatorServer?cmd=312&operatorID=";
            s += a.oid;
            s += "&visitorID=";
            s += a.vid;
            s += "&imType=";
            s += a.channel;
            s += "&accept=1&view=0";
            return s;
        case 6:
            s = "/OperatorManagerServer?cmd=401&operatorID=";
            s += a.oid;
            s += "&monitor=1";
            return s;
        case 7:
            s = "#####/OperatorServer?cmd=3098&vid=";
            s += a.vid;
            s += "&channelType=";
            s += a.channel;
            s += "&enable=1";
            return s;
        case 8:
            s = "#####/OperatorServer?cmd=304&visitorID=";
            s += a.vid;
            s += "&rid=";
            s += a.rid;
            s += "&faq=0&sys=0&chatMsgId=";
            s += a.msgId;
            s += "&robotSid=&question=&isEdite=0&RetryCnt=0";
            return s;
        default:
            s = "#####/OperatorServer?cmd=306&visitorID=";
            s += a.vid;
            s += "&rid=";
            s += a.rid;
            s += "&imType=";
            s += a.channel;
            s += "&chatMsgId=";
            s += a.msgId;
            return s;
    }
}

size_t All(const std::function<std::string(const Action&)>& make) {
    size_t bytes = 0;
    for (const Action& a : Actions()) {
        std::string url = make(a);
        bytes += url.size();
        benchmark::DoNotOptimize(url.data());
    }
    return bytes;
}

void BM_CommandUrls(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(All(ByCommand));
}
BENCHMARK(BM_CommandUrls)->Unit(benchmark::kMicrosecond);

void BM_PlainAppends(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(All(ByAppends));
}
BENCHMARK(BM_PlainAppends)->Unit(benchmark::kMicrosecond);

// The two in alternation, so that both meet the same load of a shared machine; the ratio of
// their fastest rounds (in microseconds). `build`: the commands are built in the round (the whole
// action), else built once and only their request texts are made.
void Ratio(bool build, double& commandsUs, double& appendsUs) {
    std::vector<std::unique_ptr<XvUpMessage>> built;
    for (const Action& a : Actions()) built.push_back(Build(a));
    double commands = 1e300, appends = 1e300;
    for (int round = 0; round < 201; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        if (build) {
            All(ByCommand);
        } else {
            for (const auto& command : built) benchmark::DoNotOptimize(command->GetRequestUrl());
        }
        const auto t1 = std::chrono::steady_clock::now();
        All(ByAppends);
        const auto t2 = std::chrono::steady_clock::now();
        commands = std::min(commands, std::chrono::duration<double>(t1 - t0).count());
        appends = std::min(appends, std::chrono::duration<double>(t2 - t1).count());
    }
    commandsUs = commands * 1e6;
    appendsUs = appends * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // Both forms must write the same texts, or the comparison says nothing.
    for (const Action& a : Actions()) {
        if (ByCommand(a) != ByAppends(a)) {
            std::printf("request texts differ for kind %d:\n  %s\n  %s\n", a.kind, ByCommand(a).c_str(),
                        ByAppends(a).c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double commands = 0, appends = 0;
    Ratio(false, commands, appends);
    benchratio::Print("request texts of the up-commands of 1000 actions", commands, "plain string appends",
                      appends, "us", 2);
    Ratio(true, commands, appends);
    benchratio::Print("1000 actions building their up-commands and request texts", commands,
                      "plain string appends", appends, "us", 2);
    return benchratio::ExitCode();
}
