#include "VerificationPicture.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace testservice {

namespace {

// 5 x 7 glyphs, one byte per row, bit 4 is the leftmost column.
constexpr std::array<std::array<uint8_t, 7>, 10> kDigits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};
constexpr std::array<uint8_t, 7> kBox = {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F};

constexpr int kScale = 4;
constexpr int kMargin = 6;
constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;
constexpr int kGap = 2;

void Put32(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string VerificationPicture::Png(const std::string& code) {
    const int cells = code.empty() ? 1 : static_cast<int>(code.size());
    const int width = 2 * kMargin + cells * (kGlyphW + kGap) * kScale - kGap * kScale;
    const int height = 2 * kMargin + kGlyphH * kScale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0xF0);
    for (int i = 0; i < static_cast<int>(code.size()); ++i) {
        const char c = code[i];
        const auto& glyph = (c >= '0' && c <= '9') ? kDigits[c - '0'] : kBox;
        const int left = kMargin + i * (kGlyphW + kGap) * kScale;
        for (int row = 0; row < kGlyphH; ++row) {
            for (int col = 0; col < kGlyphW; ++col) {
                if (!(glyph[row] & (0x10 >> col))) {
                    continue;
                }
                for (int dy = 0; dy < kScale; ++dy) {
                    for (int dx = 0; dx < kScale; ++dx) {
                        const int x = left + col * kScale + dx;
                        const int y = kMargin + row * kScale + dy;
                        pixels[static_cast<size_t>(y) * width + x] = 0x20;
                    }
                }
            }
        }
    }

    std::string raw;  // each row: filter byte 0, then the grey values
    raw.reserve(static_cast<size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&pixels[static_cast<size_t>(y) * width]), width);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size())) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

}  // namespace testservice
