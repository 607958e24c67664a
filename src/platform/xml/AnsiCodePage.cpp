#include "platform/xml/AnsiCodePage.h"

#include <errno.h>
#include <iconv.h>

#include <mutex>

namespace Quillmead::Xml {

namespace {

std::mutex g_lock;
std::string& CodePageName() {
    static std::string name = "GBK";
    return name;
}

// Length of the UTF-8 sequence that starts with this byte, 1 for a stray byte.
size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

void AnsiCodePage::Set(const std::string& iconvName) {
    std::lock_guard<std::mutex> g(g_lock);
    CodePageName() = iconvName;
}

std::string AnsiCodePage::Get() {
    std::lock_guard<std::mutex> g(g_lock);
    return CodePageName();
}

namespace {

// Converts the whole text with iconv; where it stops at bytes it cannot convert, `stuck` gets
// the rest of the input, appends what stands for them and returns how many bytes they take.
// The text itself when the conversion is not available.
template <class Stuck>
std::string Convert(const std::string& to, const std::string& from, const std::string& text, Stuck stuck) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    out.reserve(text.size() * 3 / 2);
    char buffer[4096];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* o = buffer;
        size_t oLeft = sizeof(buffer);
        size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, o - buffer);
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        size_t skip = stuck(in, inLeft, out);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string AnsiCodePage::RedecodeAsUtf8(const std::string& text) {
    return Convert(Get(), "UTF-8", text, [](const char* in, size_t inLeft, std::string& out) -> size_t {
        size_t len = SequenceLength(static_cast<unsigned char>(*in));
        bool wholeSequence = len > 1 && len <= inLeft;
        for (size_t i = 1; wholeSequence && i < len; ++i)
            if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) wholeSequence = false;
        if (!wholeSequence) {
            out += *in;  // not UTF-8: keep the byte
            return 1;
        }
        out += '?';  // a valid character the code page lacks
        return len;
    });
}

std::string AnsiCodePage::DecodeToUtf8(const std::string& bytes) {
    return Convert("UTF-8", Get(), bytes, [](const char*, size_t, std::string& out) -> size_t {
        out += "\xEF\xBF\xBD";  // U+FFFD for the byte the code page cannot read
        return 1;
    });
}

}  // namespace Quillmead::Xml
