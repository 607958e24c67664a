// The service's picture markup of a welcome text turned back into picture keys. Input: the text,
// or fields cut at 0x1F (text before, address, key digits, text after) written around one
// picture of the service's form. Oracle: the text never grows, a text without the "&fidex="
// marker stays as it is, and a picture of the service's form becomes exactly its key.
#include <cstddef>
#include <cstdint>

#include "Common/StringUtil.h"
#include "Component/Media/PictureManage.h"
#include "FuzzSupport.h"
#include "runtime/Dispatch.h"

using namespace Quillmead::Vostrel;

namespace {

TPictureManage* g_store = nullptr;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

std::string Keep(const std::string& text, bool address) {
    std::string out;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == ' ' || c == '.' || c == ',' || static_cast<unsigned char>(c) >= 0x80;
        if (plain || (address && (c == '?' || c == '=' || c == '_' || c == ':'))) out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    // Pictures the store lacks are not fetched: the background pool takes no work.
    StopAllDispatchQueues();
    static TPictureManage store(fuzzing::ScratchDir("picture-markup") + "AutoResponse");
    g_store = &store;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string out = g_store->ConvertServerPicToKey(in);
    const std::string normal =
        StringUtil::ReplaceAll(StringUtil::ReplaceAll(in, "\r\n", "\n"), "&amp;fidex=", "&fidex=");
    if (normal.find("&fidex=") == std::string::npos)
        FUZZ_CHECK(out == in, in);
    else
        FUZZ_CHECK(out.size() <= normal.size() && Count(out, "&fidex=") <= Count(normal, "&fidex="), in);

    const std::vector<std::string> f = fuzzing::Fields(in, 4);
    std::string digits;
    for (char c : f[2])
        if (c >= '0' && c <= '9') digits += c;
    digits.resize(17, '7');
    const std::string key = digits.substr(0, 14) + "_" + digits.substr(14, 1 + f[2].size() % 3);
    const std::string address = "https://f.example/p?fid=" + Keep(f[1], true);
    const std::string before = Keep(f[0], false), after = Keep(f[3], false);
    for (const char* amp : {"&", "&amp;"}) {
        const std::string tag =
            "<img border=\"0\" src=\"" + address + "\" data-src=\"" + address + amp + "fidex=" + key + "\"/>";
        const std::string text = before + tag + after;
        FUZZ_CHECK(g_store->ConvertServerPicToKey(text) == before + key + after, text);
    }
    return 0;
}
