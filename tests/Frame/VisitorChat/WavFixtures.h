#pragma once
// WAV files for the voice tests, written byte by byte, and a walk over MPEG audio frames to read
// an MP3 file back.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Quillmead::Vostrel::wavtest {

inline void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

struct WavShape {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 32000;
    uint32_t fmtSize = 16;        // above 16: that many bytes, the extra ones zero
    std::string extraChunk;       // a whole chunk (id, size, body) between fmt and data
    uint32_t samples = 32000;     // per channel
    int extraDataBytes = 0;       // an odd byte or so after the samples (counted in the data size)
    int64_t statedDataSize = -1;  // -1: the true size
    size_t truncateTo = 0;        // 0: whole file
};

// A 440 Hz tone in that shape.
inline std::string MakeWav(const WavShape& shape) {
    std::string body;
    for (uint32_t i = 0; i < shape.samples; ++i)
        for (int c = 0; c < shape.channels; ++c)
            Put16(body, static_cast<uint16_t>(
                            static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / shape.rate))));
    body.append(static_cast<size_t>(shape.extraDataBytes), '\x11');
    std::string f = "RIFF";
    Put32(f, 0);
    f += "WAVE";
    f += "fmt ";
    Put32(f, shape.fmtSize);
    Put16(f, shape.tag);
    Put16(f, shape.channels);
    Put32(f, shape.rate);
    Put32(f, shape.rate * shape.channels * 2);
    Put16(f, static_cast<uint16_t>(shape.channels * 2));
    Put16(f, 16);
    if (shape.fmtSize > 16) f.append(shape.fmtSize - 16, '\0');
    f += shape.extraChunk;
    f += "data";
    Put32(f, shape.statedDataSize < 0 ? static_cast<uint32_t>(body.size())
                                      : static_cast<uint32_t>(shape.statedDataSize));
    f += body;
    const uint32_t riff = static_cast<uint32_t>(f.size() - 8);
    for (int i = 0; i < 4; ++i) f[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    if (shape.truncateTo) f.resize(shape.truncateTo);
    return f;
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The MPEG audio frames of a file: their count when the file is nothing but whole layer III
// frames one after another, -1 otherwise.
inline int CountMpegFrames(const std::string& data, int* sampleRate = nullptr) {
    static const int kRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    static const int kBitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    size_t pos = 0;
    int frames = 0;
    while (pos < data.size()) {
        if (pos + 4 > data.size()) return -1;
        const auto b = [&](size_t i) { return static_cast<unsigned char>(data[pos + i]); };
        if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0) return -1;
        const int version = (b(1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = (b(1) >> 1) & 3;    // 1: layer III
        const int bitrateIndex = b(2) >> 4;
        const int rateIndex = (b(2) >> 2) & 3;
        const int padding = (b(2) >> 1) & 1;
        if (version == 1 || layer != 1 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15)
            return -1;
        const int rate = kRates[version][rateIndex];
        const int kbps = version == 3 ? kBitratesV1[bitrateIndex] : kBitratesV2[bitrateIndex];
        const int length = (version == 3 ? 144 : 72) * kbps * 1000 / rate + padding;
        if (sampleRate) *sampleRate = rate;
        pos += static_cast<size_t>(length);
        ++frames;
    }
    return pos == data.size() ? frames : -1;
}

}  // namespace Quillmead::Vostrel::wavtest
