#include "forms/MainForm/NoticeWave.h"

#include <algorithm>
#include <cstdint>

namespace Quillmead::Vostrel::NoticeWave {

namespace {

uint32_t Le(std::string_view s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

struct Format {
    uint16_t tag = 0;
    int channels = 0, rate = 0, bits = 0, frame = 0;
};

// The format chunk's body (at least 16 bytes): what it says, or why it cannot play.
Read ReadFormat(std::string_view body, Format& f) {
    f.tag = static_cast<uint16_t>(Le(body, 0, 2));
    f.channels = static_cast<int>(Le(body, 2, 2));
    f.rate = static_cast<int>(Le(body, 4, 4) & 0x7FFFFFFF);
    const int align = static_cast<int>(Le(body, 12, 2));
    f.bits = static_cast<int>(Le(body, 14, 2));
    if (f.tag == kExtensible) {
        if (body.size() < 40) return Read::NotWave;
        f.tag = static_cast<uint16_t>(Le(body, 24, 2));  // the sub-format's first two bytes
    }
    const bool integer = f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool real = f.tag == kFloat && f.bits == 32;
    if (!integer && !real) return Read::Unsupported;
    if (f.channels < 1 || f.channels > 8 || f.rate < 1000 || f.rate > 384000) return Read::Unsupported;
    f.frame = f.channels * f.bits / 8;
    return align == f.frame ? Read::Ok : Read::Unsupported;
}

void Samples(std::string_view data, const Format& f, Pcm& out) {
    out.channels = f.channels;
    out.rate = f.rate;
    const size_t whole = data.size() / static_cast<size_t>(f.frame) * static_cast<size_t>(f.frame);
    data = data.substr(0, whole);
    out.samples.clear();
    if (f.tag == kFloat) {
        out.sample = Sample::Float;
    } else if (f.bits == 8) {
        out.sample = Sample::UInt8;
    } else if (f.bits == 16) {
        out.sample = Sample::Int16;
    } else {
        out.sample = Sample::Int32;
    }
    if (f.bits != 24) {
        out.samples.assign(data);
        return;
    }
    // 24-bit samples as the high three bytes of 32-bit ones (little-endian, as the output takes).
    out.samples.reserve(data.size() / 3 * 4);
    for (size_t i = 0; i + 3 <= data.size(); i += 3) {
        out.samples += '\0';
        out.samples.append(data.substr(i, 3));
    }
}

}  // namespace

Read Decode(std::string_view file, Pcm& out) {
    if (file.size() > kMaxBytes) return Read::TooLarge;
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return Read::NotWave;
    Format format;
    bool haveFormat = false;
    size_t pos = 12;
    // Each chunk by its stated size and the pad byte of an odd one; nothing past the file's end.
    while (file.size() - pos >= 8) {
        const std::string_view id = file.substr(pos, 4);
        const uint32_t size = Le(file, pos + 4, 4);
        const size_t body = pos + 8;
        const size_t left = file.size() - body;
        if (id == "fmt ") {
            if (size < 16 || size > left) return Read::NotWave;
            if (const Read r = ReadFormat(file.substr(body, size), format); r != Read::Ok) return r;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Read::NotWave;
            Samples(file.substr(body, std::min<size_t>(size, left)), format, out);
            return Read::Ok;
        }
        if (size >= left) break;
        pos = body + size + (size & 1);
        if (pos > file.size()) break;
    }
    return Read::NotWave;
}

const char* ReadText(Read read) {
    switch (read) {
        case Read::Ok:
            return "";
        case Read::NotWave:
            return "not a WAV file";
        case Read::Unsupported:
            return "a WAV format the notices do not play (compressed, or its samples, channels or rate)";
        case Read::TooLarge:
            return "a WAV file over 32 MB";
    }
    return "";
}

}  // namespace Quillmead::Vostrel::NoticeWave
