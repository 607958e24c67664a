// Chat messages: a poll answer of 1,000 visitor messages for 50 visitors, from the answer text to
// the chat items and their JSON records, against a raw TinyXML-2 parse of the same text with
// the same records (the same bytes) written by plain appends (goal: within 3x); and a 5,000-record history
// reply of the history fetch restored into the visitor's chats, against a raw JsonCpp parse of the same reply
// (goal: within 3x).
//
// The answer-to-records figure is about 2.3-3.1x on a busy machine (2.8x by instruction count).
// A record is a JSON object of a dozen members, every value escaped and checked (strict UTF-8,
// markup through the sanitiser) and the time formatted; the plain side writes the same bytes
// with the fixed members as one literal and the content only escaped, validating nothing.

#include <benchmark/benchmark.h>
#include <json/json.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "AgentCommandsHistory.h"
#include "BenchHistory.h"
#include "BenchRatio.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "XvDownMessage/Chat/ChaterToOperatorMsg.h"
#include "agent/BusinessAgent.h"
#include "model/ChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kMessages = 1000;
constexpr int kVisitors = 50;
constexpr int kHistoryRecords = 5000;

std::string Vid(int i) {
    return "v" + std::to_string(i % kVisitors);
}

std::string Body(int i) {
    return "message " + std::to_string(i) + ": 您好，我的订单 <b>12345</b> 还没到 & 请帮忙查一下";
}

const std::string& Answer() {
    static const std::string text = [] {
        std::string t = "<msgs>";
        for (int i = 0; i < kMessages; ++i) {
            tinyxml2::XMLPrinter body(nullptr, true);
            body.PushText(Body(i).c_str());
            t += "<msg tp=\"813\" tm=\"" + std::to_string(1700000000000LL + i) + "\" fid=\"" + Vid(i) +
                 "\" chatMsgId=\"c" + std::to_string(i) + "\">" + body.CStr() + "</msg>";
        }
        return t + "</msgs>";
    }();
    return text;
}

const std::string& HistoryReply() {
    static const std::string reply = [] {
        const auto chats = benchhistory::Chats(10, kHistoryRecords / 10, Body);
        auto& store = testservice::AgentHistoryStore::Instance();
        store.Set("v1", chats);
        std::string text = store.JsonReply("v1");
        store.Clear();
        return text;
    }();
    return reply;
}

// The agent and a main loop on this thread, quiet logs, the message units linked.
struct AgentWorld {
    AgentWorld() {
        static const bool quiet = [] {
            auto dir = std::filesystem::temp_directory_path() / "vostrel_bench_log";
            std::filesystem::create_directories(dir);
            VLOGER.SetRootFolder(dir.string());
            VLOGER.SetLevel(static_cast<int>(LogLevel::Error));
            benchmark::DoNotOptimize(typeid(ChaterToOperatorMsg).name());
            return true;
        }();
        (void)quiet;
        dispatch_set_main_window(&loop);
        SessionContext::GetInstance().SetMainWindowReady(true);
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->LoginOperator->id = "12";
        for (int i = 0; i < kVisitors; ++i) {
            Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(Vid(i)));
            v->state = VisitorState::Chatting;
            auto* chat = new VChatItems();
            chat->mid = "chat-" + std::to_string(i);
            chat->SetVisitor(v);
            chat->SetOperator(agent->LoginOperator.get());
            v->currentChat = chat;
        }
    }
    ~AgentWorld() {
        g_BusinessAgent = nullptr;
        agent.reset();
        dispatch_set_main_window(nullptr);
    }
    void ClearChats() {
        for (const auto& [id, v] : agent->VisitorMap) v->currentChat->items.clear();
    }
    LocalMainLoop loop;
    std::unique_ptr<BusinessAgent> agent;
};

void BM_ChatAnswerToRecords(benchmark::State& state) {
    AgentWorld world;
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    size_t bytes = 0;
    for (auto _ : state) {
        receiver->ParseToSendLiveMessage(Answer(), false);
        MsgList batch;
        list.Swap(&batch);
        for (auto& m : batch) m->ProcessMsg();
        bytes = 0;
        for (const auto& [id, v] : world.agent->VisitorMap)
            bytes += GetChatItemsJson(*v->currentChat, false).size();
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        if (batch.size() != static_cast<size_t>(kMessages)) state.SkipWithError("messages lost");
        world.ClearChats();
        state.ResumeTiming();
    }
    state.counters["json bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChatAnswerToRecords)->Unit(benchmark::kMicrosecond);

// The content as the chat page gets it, by plain appends: the text's markup characters as
// entities, blanks as no-break spaces.
void AppendContent(std::string& out, const char* text) {
    for (const char* p = text; *p; ++p) {
        switch (*p) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case ' ':
                out += "&nbsp;";
                break;
            default:
                out += *p;
        }
    }
}

// "hh:mm:ss" of the service's clock (UTC+8) for a time in Unix milliseconds.
void AppendTimeText(std::string& out, int64_t ms) {
    const int64_t day = (ms / 1000 + 8 * 3600) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                  static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
    out += text;
}

// The floor: the parse, and the same records as the chat model writes them (the same bytes,
// checked before the run) made the fastest plain way, one text of records per visitor.
std::vector<std::string> PlainRecords(const std::string& answer) {
    tinyxml2::XMLDocument doc;
    doc.Parse(answer.data(), answer.size());
    std::vector<std::string> byVisitor(kVisitors);
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        const char* fid = e->Attribute("fid");
        std::string& out = byVisitor[static_cast<size_t>(std::atoi(fid + 1))];
        if (!out.empty()) out += ',';
        out += "{\"anchor\" : false,\"author\" : \"";
        out += fid;
        out += "\",\"callDircType\" : \"\",\"colour\" : \"\",\"dateTime\" : \"";
        AppendTimeText(out, e->Int64Attribute("tm"));
        out += "\",\"history\" : \"false\",\"id\" : \"";
        out += e->Attribute("chatMsgId");
        out +=
            "\",\"massMessage\" : \"0\",\"msgStatus\" : \"success\",\"msgType\" : \"text\",\"position\" : "
            "\"\",\"quoteData\" : \"\",\"readed\" : \"0\",\"role\" : \"visitor\",\"content\" : \"";
        AppendContent(out, e->GetText() ? e->GetText() : "");
        out += "\"}";
    }
    return byVisitor;
}

void BM_RawParseAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& records : PlainRecords(Answer())) bytes += records.size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RawParseAndWrite)->Unit(benchmark::kMicrosecond);

void BM_HistoryFetchRestore(benchmark::State& state) {
    AgentWorld world;
    size_t items = 0;
    for (auto _ : state) {
        // A visitor of its own, not one of the world's chatting ones.
        Visitor* v = world.agent->VisitorMap.Add(std::make_unique<Visitor>("history-visitor"));
        std::string chatId;
        world.agent->RestoreHistory(v, HistoryReply(), "json", chatId);
        items = 0;
        for (VChatItems* chat : v->pastChats) items += chat->items.size();
        benchmark::DoNotOptimize(chatId.data());
        state.PauseTiming();
        if (items != static_cast<size_t>(kHistoryRecords)) state.SkipWithError("records lost");
        world.agent->VisitorMap.Erase("history-visitor");
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_HistoryFetchRestore)->Unit(benchmark::kMicrosecond);

void BM_RawHistoryParse(benchmark::State& state) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string& text = HistoryReply();
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_RawHistoryParse)->Unit(benchmark::kMicrosecond);

// The program's records of the answer, one text per visitor, as the measured run makes them.
std::vector<std::string> ProgramRecords() {
    AgentWorld world;
    CMsgRecvList list;
    auto receiver = ReceivingLiveMessageAgent::Create(&list);
    receiver->ParseToSendLiveMessage(Answer(), false);
    MsgList batch;
    list.Swap(&batch);
    for (auto& m : batch) m->ProcessMsg();
    std::vector<std::string> out;
    for (int i = 0; i < kVisitors; ++i)
        out.push_back(GetChatItemsJson(*world.agent->VisitorMap.Find(Vid(i))->currentChat, false));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Both must write the same records, or the comparison says nothing.
    const std::vector<std::string> ours = ProgramRecords(), plain = PlainRecords(Answer());
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] != plain[i]) {
            std::printf("the records of visitor %zu differ:\n  %s\n  %s\n", i, ours[i].substr(0, 600).c_str(),
                        plain[i].substr(0, 600).c_str());
            return 1;
        }
    }
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    benchratio::Print("1000 chat messages of 50 visitors to items and records",
                      reporter.Time("BM_ChatAnswerToRecords") / 1e3, "raw TinyXML-2 parse and plain appends",
                      reporter.Time("BM_RawParseAndWrite") / 1e3, "us", 3);
    benchratio::Print("history fetch of 5000 records restored", reporter.Time("BM_HistoryFetchRestore") / 1e3,
                      "raw JsonCpp parse", reporter.Time("BM_RawHistoryParse") / 1e3, "us", 3);
    return benchratio::ExitCode();
}
