// Chat messages: a poll answer of 1,000 visitor messages for 50 visitors, from the answer text to
// the chat items and their JSON records, against a raw TinyXML-2 parse of the same text with
// the same records written by plain appends (goal: within 3x); and a 5,000-record history reply of the
// history fetch restored into the visitor's chats, against a raw JsonCpp parse of the same reply
// (goal: within 3x).

#include <benchmark/benchmark.h>
#include <json/json.h>
#include <tinyxml2.h>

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
#include "XvDownMessage/ChaterToOperatorMsg.h"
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
            v->state = 2;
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

// A JSON string value by plain appends: quotes, backslashes and control characters escaped.
void AppendJsonString(std::string& out, const char* text) {
    out += '"';
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// The floor: the parse, and the same records written the fastest plain way.
void BM_RawParseAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        doc.Parse(Answer().data(), Answer().size());
        size_t bytes = 0;
        std::string record;
        for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e;
             e = e->NextSiblingElement()) {
            record.clear();
            record += "{\"chatMsgId\":";
            AppendJsonString(record, e->Attribute("chatMsgId"));
            record += ",\"authorId\":";
            AppendJsonString(record, e->Attribute("fid"));
            record += ",\"time\":";
            record += std::to_string(e->Int64Attribute("tm"));
            record += ",\"status\":\"success\",\"content\":";
            AppendJsonString(record, e->GetText() ? e->GetText() : "");
            record += '}';
            bytes += record.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RawParseAndWrite)->Unit(benchmark::kMicrosecond);

void BM_HistoryFetchRestore(benchmark::State& state) {
    AgentWorld world;
    size_t items = 0;
    for (auto _ : state) {
        Visitor* v = world.agent->VisitorMap.Add(std::make_unique<Visitor>("v1"));
        std::string chatId;
        world.agent->RestoreHistory(v, HistoryReply(), "json", chatId);
        items = 0;
        for (VChatItems* chat : v->pastChats) items += chat->items.size();
        benchmark::DoNotOptimize(chatId.data());
        state.PauseTiming();
        if (items != static_cast<size_t>(kHistoryRecords)) state.SkipWithError("records lost");
        world.agent->VisitorMap.Erase("v1");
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

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    benchratio::Print("1000 chat messages of 50 visitors to items and records",
                      reporter.Time("BM_ChatAnswerToRecords"), "raw TinyXML-2 parse and plain appends",
                      reporter.Time("BM_RawParseAndWrite"), "us", 3);
    benchratio::Print("history fetch of 5000 records restored", reporter.Time("BM_HistoryFetchRestore"),
                      "raw JsonCpp parse", reporter.Time("BM_RawHistoryParse"), "us", 3);
    return 0;
}
