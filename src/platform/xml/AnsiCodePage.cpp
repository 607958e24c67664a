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

std::string AnsiCodePage::RedecodeAsUtf8(const std::string& text) {
    iconv_t cd = iconv_open(Get().c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;

    std::string out;
    out.reserve(text.size());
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
        unsigned char c = static_cast<unsigned char>(*in);
        size_t len = SequenceLength(c);
        bool wholeSequence = len > 1 && len <= inLeft;
        for (size_t i = 1; wholeSequence && i < len; ++i)
            if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) wholeSequence = false;
        if (wholeSequence) {
            out += '?';  // a valid character the code page lacks
            in += len;
            inLeft -= len;
        } else {
            out += static_cast<char>(c);  // not UTF-8: keep the byte
            ++in;
            --inLeft;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

std::string AnsiCodePage::DecodeToUtf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", Get().c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* o = buffer;
        size_t oLeft = sizeof(buffer);
        size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, o - buffer);
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        out += "\xEF\xBF\xBD";  // U+FFFD for the byte the code page cannot read
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace Quillmead::Xml
