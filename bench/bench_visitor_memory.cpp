// Resident memory of the signed-in program logic holding 5,000 visitors, each arrived with its
// first page through the receiving path (the agent, its visitor map and update list, the
// events), against the same 5,000 visitors as plain structs holding their strings in a plain
// map by id. Each side is measured in a child process forked from the same start, as the growth
// of its resident size. Goal: within 3x.
//
// The growth per visitor is printed against the bytes of the visitor's fields as the service
// sends them: the values of its two messages' attributes, each field once (the message type is
// none), 227 bytes. Goal: within 15x, the 3.4 KB a visitor was allowed before, when the floor was
// the record's own size (1.5x its 2.2 KB). The floor does not follow the code measured: what the
// record holds of every field the visitor messages can fill (identity, pages, chats, channel
// accounts, the contact card, the trusted-visitor profile, the evaluation in progress, the
// operator's unsent input, ..., about 130 of them, whether the arrival filled them or not), the
// heap copies of its texts, the id index, the grid's update list and the per-visitor caches are
// all what a visitor costs beyond what it brought: 13x, 1.3x of the record's own size.
//
// The texts an arrival leaves empty are SparseText (one pointer while empty, 8 bytes instead of
// 32), the usual fixed values (defaults, the web channel type, icon markup, the recognised id
// while it is the visitor's own) are shared: about 2.9 KB a visitor, against 1.1 KB for the plain
// struct. Of that, 1.86 KB is the record itself and 210 bytes the id index (cache-line slots at
// most half used, so that a lookup stays one line among 10,000 visitors).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "BenchRatio.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "XvDownMessage/Visitor/SurferInfo.h"
#include "XvDownMessage/Visitor/TracingInfo.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kVisitors = 5000;
constexpr int kPerAnswer = 500;  // visitors per poll answer

// What one visitor brings: its arrival and its first page.
struct Arrival {
    std::string vid, name, ip, country, province, city, language, cookie, channel;
    std::string url, title, referrer, site, page;
    int64_t enter = 0;
};

Arrival MakeArrival(int i) {
    const std::string n = std::to_string(i);
    return {"2024061812" + std::to_string(1000000 + i * 7919),
            "访客" + n,
            "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250),
            "中国",
            "广东",
            "深圳",
            "zh-CN",
            "ck" + n + "a8f3e2",
            "web",
            "https://shop.example.com/products/" + n + "?from=search",
            "Product " + n + " - Shop",
            "https://search.example.com/?q=product+" + n,
            "shop",
            "product",
            1700000000000LL + i};
}

std::string Answer(int first, int count) {
    std::string text = "<msgs>";
    for (int i = first; i < first + count; ++i) {
        const Arrival a = MakeArrival(i);
        const std::string tm = std::to_string(a.enter);
        text += "<msg tp=\"803\" tm=\"" + tm + "\" vid=\"" + a.vid + "\" vna=\"" + a.name +
                "\" vtp=\"3\" etm=\"" + tm + "\" ip=\"" + a.ip + "\" cou=\"" + a.country + "\" pvc=\"" +
                a.province + "\" ct=\"" + a.city + "\" lan=\"" + a.language + "\" ckid=\"" + a.cookie +
                "\" tms=\"1\" channelType=\"" + a.channel + "\" isVip=\"0\"/>";
        text += "<msg tp=\"817\" tm=\"" + tm + "\" vid=\"" + a.vid + "\" act=\"0\" url=\"" + a.url +
                "\" na=\"" + a.title + "\" ser=\"\" key=\"\" ref=\"" + a.referrer + "\" cn=\"" + a.site +
                "\" page=\"" + a.page + "\" etm=\"" + tm + "\" kw=\"\"/>";
    }
    return text + "</msgs>";
}

// The bytes of each visitor's fields as the answers send them, on average: the values of the
// attributes of its messages, each attribute once per visitor, the message type left out.
double SentFieldBytes(const std::vector<std::string>& answers) {
    std::unordered_map<std::string, std::map<std::string, size_t>> fields;  // by visitor id
    for (const std::string& text : answers) {
        for (size_t at = text.find("<msg "); at != std::string::npos; at = text.find("<msg ", at + 1)) {
            const size_t end = text.find("/>", at);
            std::map<std::string, std::string> attributes;
            for (size_t eq = text.find("=\"", at); eq != std::string::npos && eq < end;
                 eq = text.find("=\"", eq + 1)) {
                const size_t name = text.rfind(' ', eq) + 1;
                const size_t close = text.find('"', eq + 2);
                attributes[text.substr(name, eq - name)] = text.substr(eq + 2, close - eq - 2);
                eq = close;
            }
            auto& mine = fields[attributes["vid"]];
            for (const auto& [name, value] : attributes)
                if (name != "tp") mine.emplace(name, value.size());
        }
    }
    double total = 0;
    for (const auto& [vid, mine] : fields)
        for (const auto& [name, bytes] : mine) total += static_cast<double>(bytes);
    return fields.empty() ? 0 : total / static_cast<double>(fields.size());
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The floor: each visitor's strings in a plain struct, the structs in a map by id.
struct PlainPage {
    std::string url, title, site;
    int64_t time = 0;
};
struct PlainVisitor {
    std::string id, name, ip, country, province, city, language, cookie, channel;
    std::string url, title, referrer, page;
    int64_t enter = 0;
    int type = 0, times = 0, state = 0;
    bool vip = false;
    std::vector<PlainPage> trail;
};

long PlainGrowthKb(const std::vector<std::string>& answers) {
    std::unordered_map<std::string, std::unique_ptr<PlainVisitor>> visitors;
    const long before = ResidentKb();
    for (int i = 0; i < kVisitors; ++i) {
        const Arrival a = MakeArrival(i);
        auto v = std::make_unique<PlainVisitor>();
        v->id = a.vid;
        v->name = a.name;
        v->ip = a.ip;
        v->country = a.country;
        v->province = a.province;
        v->city = a.city;
        v->language = a.language;
        v->cookie = a.cookie;
        v->channel = a.channel;
        v->url = a.url;
        v->title = a.title;
        v->referrer = a.referrer;
        v->page = a.page;
        v->enter = a.enter;
        v->type = 3;
        v->times = 1;
        v->trail.push_back({a.url, a.title, a.site, a.enter});
        visitors.emplace(v->id, std::move(v));
    }
    const long growth = ResidentKb() - before;
    benchmark::DoNotOptimize(visitors.size());
    (void)answers;
    return growth;
}

long AgentGrowthKb(const std::vector<std::string>& answers) {
    LocalMainLoop loop;
    dispatch_set_main_window(&loop);
    SessionContext::GetInstance().SetMainWindowReady(true);
    SessionContext::GetInstance().SetLoggedOut(false);
    auto agent = std::make_unique<BusinessAgent>();
    g_BusinessAgent = agent.get();
    agent->CompanyID = "8001";
    agent->LoginOperator->id = "12";
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    // One answer through first, so that what every answer needs once (the parser's and the
    // registry's first allocations) is not counted as the visitors'.
    {
        receiver->ParseToSendLiveMessage(Answer(kVisitors, 1), false);
        MsgList batch;
        list.Swap(&batch);
        for (auto& m : batch) m->ProcessMsg();
        loop.ProcessPending();
        agent->VisitorMap.Clear();
    }
    const long before = ResidentKb();
    for (const std::string& text : answers) {
        receiver->ParseToSendLiveMessage(text, false);
        MsgList batch;
        list.Swap(&batch);
        for (auto& m : batch) m->ProcessMsg();
        batch.clear();
        loop.ProcessPending();
    }
    const long growth = ResidentKb() - before;
    if (agent->VisitorMap.size() != static_cast<size_t>(kVisitors)) {
        std::fprintf(stderr, "only %zu visitors arrived\n", agent->VisitorMap.size());
        return -1;
    }
    return growth;
}

// Runs fn in a child forked from here; its result comes back through a pipe.
long InChild(long (*fn)(const std::vector<std::string>&), const std::vector<std::string>& answers) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const long kb = fn(answers);
        const ssize_t written = ::write(fds[1], &kb, sizeof kb);
        ::_exit(written == sizeof kb ? 0 : 1);
    }
    ::close(fds[1]);
    long kb = -1;
    if (::read(fds[0], &kb, sizeof kb) != sizeof kb) kb = -1;
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return kb;
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() / "vostrel_bench_log";
    std::filesystem::create_directories(dir);
    VLOGER.SetRootFolder(dir.string());
    VLOGER.SetLevel(static_cast<int>(LogLevel::Error));
    // The units are referred to, so that they and their registrations are linked.
    benchmark::DoNotOptimize(typeid(SurferInfo).name());
    benchmark::DoNotOptimize(typeid(TracingInfo).name());
    std::vector<std::string> answers;
    for (int first = 0; first < kVisitors; first += kPerAnswer) answers.push_back(Answer(first, kPerAnswer));

    const long plain = InChild(PlainGrowthKb, answers);
    const long agent = InChild(AgentGrowthKb, answers);
    if (plain <= 0 || agent <= 0) {
        std::printf("a measurement failed (plain %ld KB, agent %ld KB)\n", plain, agent);
        return 1;
    }
    benchratio::Print(
        "resident growth of the signed-in logic with " + std::to_string(kVisitors) + " visitors",
        agent / 1024.0, "as many plain structs holding their strings", plain / 1024.0, "MB", 3);
    const double sent = SentFieldBytes(answers);
    std::printf("(per visitor as plain structs: %.0f bytes; the record's own size: %zu bytes)\n",
                plain * 1024.0 / kVisitors, sizeof(Visitor) + sizeof(Visitor::TracingInfo));
    benchratio::Print("resident growth per visitor", agent * 1024.0 / kVisitors,
                      "the bytes of its fields as the service sends them", sent, "bytes", 15);
    return benchratio::ExitCode();
}
