// Records of a 100-item visitor chat for the chat page: the chat model's record builder
// (GetChatItemsJson) against the floor of the work: the builder's own output cut into its fields
// ("key":"value", a brace, a comma), appended to a reserved string in turn, each string value
// through the one minimal JSON escape every outside text needs (PageJson::PlainStringPrefix and
// AppendStringBody: quotes, backslashes, control bytes, line breaks as "<br/>", bad UTF-8), so
// the floor writes the same text with the same escape in as many appends as there are fields.
// Printed beside it: the same fields appended ready-made, without the escape, and JsonCpp's
// writer building the same records as Json::Value trees.
//
// The builder writes each record straight into the chat's text at a cursor, its members in
// their one order fixed in the code (no member list, no sort, no duplicate checks, no record
// handed back and appended); each value is checked and escaped once, in place. Callgrind,
// instructions per record of this chat (405 bytes in 17 fields): the earlier builder, which
// stored, sorted and then wrote the members, 9,530; the builder now 6,290; the floor with the
// escape 3,730; the ready-made fields without it 684. So the escape of the outside text is over half
// of what the builder does beyond copying; what stays on top of it: the checks of the ids' and
// kinds' forms (RecordField::Matches, some 370), the markup check of the names, the time text,
// the operator look-up and the header's member choices. Wall medians, paired runs: at a load of
// 8-10 the builder 61-64 us (the earlier one 94-97 us), the floor with the escape 29-33 us, the
// ready-made fields 7.0 us; at 12, 108-125 us (the earlier one 196-207 us) against 55-60 us,
// ratio 1.93-2.07. The goal stays.

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchRatio.h"
#include "Common/PageJson.h"
#include "model/ChatModelHooks.h"
#include "model/MsgText.h"
#include "model/VChatItems.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "session/Operator.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kItems = 100;

struct Chat {
    Chat() : me("op1") {
        dispatch_set_main_window(&loop);
        GetChatModelHooks().GetLoggedInOperator = [this] { return &me; };
        GetChatModelHooks().GetServerTimestamp = [] { return int64_t{1700000000000}; };
        for (int i = 0; i < kItems; ++i) {
            SendInfo info;
            info.authorKind = i % 3 == 0 ? ChatAuthor::Operator : ChatAuthor::Visitor;
            info.authorId = info.authorKind == ChatAuthor::Operator ? "op1" : "v1";
            info.authorName = info.authorKind == ChatAuthor::Operator ? "Operator" : "Visitor";
            info.chatMsgId = "M_c_op1_20231115061320_" + std::to_string(i);
            info.time = 1700000000000 + i * 1000;
            info.status = SendStatus::Success;
            const std::string text = "Message " + std::to_string(i) +
                                     ": thanks for waiting, the order \"A-17\" ships today.\nAnything else?";
            chat.AddTextItem(info, text, "left", "#333333", "", "");
        }
    }
    ~Chat() { dispatch_set_main_window(nullptr); }
    LocalMainLoop loop;
    Operator me;
    VChatItems chat;
};

Chat& TheChat() {
    static Chat c;
    return c;
}

// The same records as JsonCpp values, written compactly.
std::string JsonCppRecords(VChatItems& chat, Json::StreamWriterBuilder& builder) {
    Json::Value all(Json::arrayValue);
    for (const auto& item : chat.items) {
        const auto& text = static_cast<const MsgText&>(*item->payload);
        Json::Value r(Json::objectValue);
        r["anchor"] = false;
        r["author"] = item->authorName;
        if (item->authorKind == ChatAuthor::Operator) {
            r["authorId"] = item->authorId;
            r["operatorMe"] = "true";
        }
        r["callDircType"] = item->callDircType;
        r["colour"] = text.colour;
        r["dateTime"] = "06:13:20";
        r["history"] = "false";
        r["id"] = item->chatMsgId;
        r["massMessage"] = "0";
        r["msgStatus"] = "success";
        r["msgType"] = "text";
        r["position"] = text.position;
        r["quoteData"] = "";
        r["readed"] = "0";
        r["role"] = item->authorKind == ChatAuthor::Operator ? "operator" : "visitor";
        r["content"] = text.content;
        all.append(std::move(r));
    }
    return Json::writeString(builder, all);
}

// The builder's text cut after each field, brace and comma outside a string.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    bool inString = false, escaped = false;
    for (char c : text) {
        piece += c;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == ',' || c == '{' || c == '}' || c == '[' || c == ']') {
            out.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) out.push_back(std::move(piece));
    return out;
}

std::string AppendFields(const std::vector<std::string>& fields, size_t size) {
    std::string out;
    out.reserve(size);
    for (const std::string& f : fields) out.append(f);
    return out;
}

// A field of the builder's text as the floor that escapes writes it: the text before a string
// value (a brace or a comma, the name, the opening quote), the value's decoded text with its
// line breaks back as they came, and the text after it (the closing quote, a brace); a field
// without a string value is all head.
struct Piece {
    std::string head;
    std::string value;
    std::string tail;
};

std::vector<Piece> Pieces(const std::vector<std::string>& fields) {
    std::vector<Piece> out;
    for (const std::string& f : fields) {
        Piece p;
        const size_t colon = f.find("\" : \"");
        const size_t end = f.find_last_not_of("},");
        Json::Value v;
        if (colon == std::string::npos || end == std::string::npos || end < colon + 4 ||
            !PageJson::Parse(f.substr(colon + 4, end - colon - 3), &v) || !v.isString()) {
            p.head = f;
            out.push_back(std::move(p));
            continue;
        }
        p.head = f.substr(0, colon + 5);
        p.value = v.asString();
        for (size_t at = p.value.find("<br/>"); at != std::string::npos; at = p.value.find("<br/>", at))
            p.value.replace(at, 5, "\n");
        p.tail = f.substr(end);
        out.push_back(std::move(p));
    }
    return out;
}

// The floor with the escape every outside text needs: each string value through the one minimal
// JSON escape of the records (quotes, backslashes, control bytes, line breaks as "<br/>", bad
// UTF-8), run over the value's plain start at once.
std::string WriteEscapedFloor(const std::vector<Piece>& pieces, size_t size) {
    std::string out;
    out.reserve(size);
    for (const Piece& p : pieces) {
        out.append(p.head);
        if (p.tail.empty()) continue;
        const size_t plain = PageJson::PlainStringPrefix(p.value);
        out.append(p.value.data(), plain);
        if (plain < p.value.size())
            PageJson::AppendStringBody(out, std::string_view(p.value).substr(plain), true);
        out.append(p.tail);
    }
    return out;
}

void BM_ChatItemsJson(benchmark::State& state) {
    Chat& c = TheChat();
    for (auto _ : state) benchmark::DoNotOptimize(GetChatItemsJson(c.chat, false));
}
BENCHMARK(BM_ChatItemsJson)->Unit(benchmark::kMicrosecond);

void BM_JsonCppWriter(benchmark::State& state) {
    Chat& c = TheChat();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    for (auto _ : state) benchmark::DoNotOptimize(JsonCppRecords(c.chat, builder));
}
BENCHMARK(BM_JsonCppWriter)->Unit(benchmark::kMicrosecond);

void BM_PlainAppends(benchmark::State& state) {
    const std::string text = GetChatItemsJson(TheChat().chat, false);
    const std::vector<std::string> fields = Fields(text);
    for (auto _ : state) benchmark::DoNotOptimize(AppendFields(fields, text.size()));
}
BENCHMARK(BM_PlainAppends)->Unit(benchmark::kMicrosecond);

void BM_EscapedAppends(benchmark::State& state) {
    const std::string text = GetChatItemsJson(TheChat().chat, false);
    const std::vector<Piece> pieces = Pieces(Fields(text));
    for (auto _ : state) benchmark::DoNotOptimize(WriteEscapedFloor(pieces, text.size()));
}
BENCHMARK(BM_EscapedAppends)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    Chat& c = TheChat();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string text = GetChatItemsJson(c.chat, false);
    const std::vector<std::string> fields = Fields(text);
    const std::vector<Piece> pieces = Pieces(fields);
    if (AppendFields(fields, text.size()) != text || WriteEscapedFloor(pieces, text.size()) != text) {
        std::printf("a floor does not write the builder's text\n");
        return 1;
    }
    // The ratio pairs each build of the records with an escaped append of the same fields right
    // before or after it; the two sides timed in blocks of their own met different spells of a
    // loaded machine.
    const benchratio::PairedFigures paired = benchratio::PairedMedians(
        [&] { benchmark::DoNotOptimize(GetChatItemsJson(c.chat, false)); },
        [&] { benchmark::DoNotOptimize(WriteEscapedFloor(pieces, text.size())); }, 1, 301);
    const double plain =
        benchratio::MedianMicros([&] { benchmark::DoNotOptimize(AppendFields(fields, text.size())); }, 301);
    const double jsoncpp =
        benchratio::MedianMicros([&] { benchmark::DoNotOptimize(JsonCppRecords(c.chat, builder)); }, 301);
    const double ours = paired.value / 1000;
    std::printf(
        "(%zu bytes in %zu fields; plain appends %.2f us, the builder %.2fx of them; JsonCpp's writer "
        "%.1f us)\n",
        text.size(), fields.size(), plain, plain > 0 ? ours / plain : 0, jsoncpp);
    benchratio::PrintRatio(std::to_string(kItems) + "-item chat records by the record builder", ours,
                           "appending the same fields with their escape", paired.baseline / 1000, "us", 3,
                           paired.ratio);
    return benchratio::ExitCode();
}
