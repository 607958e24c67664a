// What the AI window takes from its assistant page and puts into the page's scripts. Input:
// fields cut at 0x1F (an "editData" parameter, then texts for the script values). Oracle: every
// value stays inside its script literal (no unescaped quote or raw line break in it, the script
// ends as its format does), the log name of a script is a fixed word that carries no value, and an
// editData that reads as text is a JSON object whose msgType is "text".
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "AI/AiPageScripts.h"
#include "Common/PageJson.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel;

namespace {

// True when no quote of the kind closes the literal early and no raw line break is inside.
bool StaysInside(const std::string& body, char quote) {
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\n' || c == '\r') return false;
        if (c == '\\') {
            ++i;  // the escaped character
            continue;
        }
        if (c == quote) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> f = fuzzing::Fields(in, 3);
    const std::string param = f.size() > 0 ? f[0] : "";
    const std::string a = f.size() > 1 ? f[1] : "";
    const std::string b = f.size() > 2 ? f[2] : "";

    const AiEditData edit = ReadAiEditData(param);
    if (edit.isText) {
        Json::Value root;
        FUZZ_CHECK(PageJson::Parse(param, &root) && root.isObject() && root["msgType"].asString() == "text",
                   in);
    }

    const std::string search = AiSearchJs(a);
    const std::string head = "window.AISearch(\"", tail = "\")";
    FUZZ_CHECK(search.compare(0, head.size(), head) == 0, in);
    FUZZ_CHECK(search.size() >= head.size() + tail.size() &&
                   search.compare(search.size() - tail.size(), tail.size(), tail) == 0,
               in);
    FUZZ_CHECK(StaysInside(search.substr(head.size(), search.size() - head.size() - tail.size()), '"'), in);

    const std::string end = AiEndChatJs(a, b);
    const std::string endHead = "window.handleMessage({type: 'endChat', data: {vid:'";
    FUZZ_CHECK(end.compare(0, endHead.size(), endHead) == 0, in);
    const size_t split = end.find("',chatId:'", endHead.size());
    FUZZ_CHECK(split != std::string::npos, in);
    FUZZ_CHECK(StaysInside(end.substr(endHead.size(), split - endHead.size()), '\''), in);
    FUZZ_CHECK(end.size() >= 4 && end.compare(end.size() - 4, 4, "'}})") == 0, in);

    // Log names are fixed words, whatever the values.
    FUZZ_CHECK(AiScriptLogName(search) == "AISearch", in);
    FUZZ_CHECK(AiScriptLogName(end) == "handleMessage endChat", in);
    FUZZ_CHECK(
        AiScriptLogName(AiSwitchVisitorJs(a, b, AiVisitorStatus::Chatting)) == "handleMessage switchVisitor",
        in);
    FUZZ_CHECK(AiScriptLogName(AiAnchorPositionJs(a)) == "handleMessage AnchorPosition", in);
    return 0;
}
