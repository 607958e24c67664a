/*
 * Finds the sample data in a WAV stream and builds the header for a new recording. ReadWavLayout
 * reads the fixed start of the file, checks the format, then walks from chunk to chunk until
 * "data", filling the layout only when it returns Ok. WaveHeader writes the same structure in its
 * shortest form, with both sizes set for zero samples. Numbers are put together byte by byte,
 * least significant first, so the host's byte order does not matter.
 */
#include "Frame/VisitorChat/WavLayout.h"

#include <algorithm>
#include <cstring>

namespace Quillmead::Vostrel::Voice {

namespace {

uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift: as an int, a top byte of 0x80 or more shifted by 24
    // would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

bool ReadExactly(std::istream& in, uint8_t* buffer, size_t n) {
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

std::string WavStatusText(WavStatus status) {
    switch (status) {
        case WavStatus::Ok:
            return std::string();
        case WavStatus::NotWave:
            return "This is not a valid Wave file";
        case WavStatus::Compressed:
            return "Cannot handle compressed Wave file";
        case WavStatus::SampleRate:
            return "Unsuported sample rate";
    }
    return std::string();
}

WavStatus ReadWavLayout(std::istream& in, uint64_t fileSize, WavLayout& layout) {
    uint8_t riff[12];
    uint8_t fmt[24];
    if (!ReadExactly(in, riff, sizeof riff) || !ReadExactly(in, fmt, sizeof fmt)) return WavStatus::NotWave;
    if (std::memcmp(fmt, "fmt ", 4) != 0) return WavStatus::NotWave;
    const uint32_t fmtSize = U32(fmt + 4);
    if (U16(fmt + 8) != 1) return WavStatus::Compressed;
    const int channels = U16(fmt + 10);
    const uint32_t rate = U32(fmt + 12);
    if (rate != 32000 && rate != 44100 && rate != 48000) return WavStatus::SampleRate;
    if (fmtSize < 16 || channels < 1 || channels > 2) return WavStatus::NotWave;
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format are consumed. From here pos must
    // equal the stream position, since skip seeks to it as an absolute offset.
    uint64_t pos = 36;
    // The rest of a longer format chunk, then the chunks before "data", each by its stated
    // size and the pad byte of an odd one; nothing past the end of the file.
    auto skip = [&](uint64_t n) {
        // The min keeps the unsigned subtraction from wrapping when pos is already past fileSize.
        if (n > fileSize - std::min(pos, fileSize)) return false;
        pos += n;
        in.seekg(static_cast<std::streamoff>(pos));
        return static_cast<bool>(in);
    };
    // A format chunk of 18 bytes skips 2 more; one of 17 skips 1 and its pad byte.
    if (fmtSize > 16 && !skip(fmtSize - 16 + (fmtSize & 1))) return WavStatus::NotWave;
    while (true) {
        uint8_t head[8];
        if (!ReadExactly(in, head, sizeof head)) return WavStatus::NotWave;
        pos += 8;
        const uint32_t size = U32(head + 4);
        if (std::memcmp(head, "data", 4) == 0) {
            layout.channels = channels;
            layout.sampleRate = static_cast<int>(rate);
            layout.dataOffset = pos;
            // A stated size of 0xFFFFFFFF in a file of 1044 bytes with data at 44 gives 1000.
            layout.dataSize = std::min<uint64_t>(size, fileSize > pos ? fileSize - pos : 0);
            return WavStatus::Ok;
        }
        // Widened before the pad byte is added, because 0xFFFFFFFF + 1 would wrap to 0 in 32 bits.
        if (!skip(static_cast<uint64_t>(size) + (size & 1))) return WavStatus::NotWave;
    }
}

std::vector<uint8_t> WaveHeader(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond) {
    std::vector<uint8_t> h;
    h.reserve(44);
    auto tag = [&h](const char* t) { h.insert(h.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts what follows its own field: 44 - 8 = 36 while there are no samples.
    // PatchWaveSizes later replaces it and the zero data size.
    Put32(h, 36);
    tag("WAVE");
    tag("fmt ");
    Put32(h, 16);
    Put16(h, 1);
    Put16(h, channels);
    Put32(h, samplesPerSecond);
    // Bytes per second, then bytes per sample frame: 16-bit mono at 32000 Hz gives 64000 and 2.
    Put32(h, channels * samplesPerSecond * (bitsPerSample / 8));
    Put16(h, static_cast<uint16_t>(channels * (bitsPerSample / 8)));
    Put16(h, bitsPerSample);
    tag("data");
    Put32(h, 0);
    return h;
}

}  // namespace Quillmead::Vostrel::Voice
