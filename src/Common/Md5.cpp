#include "Common/Md5.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Md5Context {
    uint32_t state[4];
    uint32_t count[2];  // bits, low word first
    uint8_t buffer[64];
};

inline uint32_t Rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

void Transform(uint32_t state[4], const uint8_t block[64]) {
    static const uint32_t K[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static const int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) |
               (uint32_t(block[i * 4 + 2]) << 16) | (uint32_t(block[i * 4 + 3]) << 24);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t tmp = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + K[i] + x[g], S[i]);
        a = tmp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    std::memset(x, 0, sizeof x);
}

void Init(Md5Context& ctx) {
    ctx.count[0] = ctx.count[1] = 0;
    ctx.state[0] = 0x67452301;
    ctx.state[1] = 0xefcdab89;
    ctx.state[2] = 0x98badcfe;
    ctx.state[3] = 0x10325476;
}

void Update(Md5Context& ctx, const uint8_t* input, size_t len) {
    size_t index = (ctx.count[0] >> 3) & 0x3F;
    uint64_t bits = (uint64_t(ctx.count[1]) << 32 | ctx.count[0]) + (uint64_t(len) << 3);
    ctx.count[0] = static_cast<uint32_t>(bits);
    ctx.count[1] = static_cast<uint32_t>(bits >> 32);
    size_t partLen = 64 - index;
    size_t i = 0;
    if (len >= partLen) {
        std::memcpy(&ctx.buffer[index], input, partLen);
        Transform(ctx.state, ctx.buffer);
        for (i = partLen; i + 63 < len; i += 64) Transform(ctx.state, &input[i]);
        index = 0;
    }
    if (len > i) std::memcpy(&ctx.buffer[index], &input[i], len - i);
}

void Final(Md5Context& ctx, uint8_t digest[16]) {
    uint8_t bits[8];
    for (int i = 0; i < 4; ++i) {
        bits[i] = static_cast<uint8_t>(ctx.count[0] >> (8 * i));
        bits[i + 4] = static_cast<uint8_t>(ctx.count[1] >> (8 * i));
    }
    static const uint8_t kPadding[64] = {0x80};
    size_t index = (ctx.count[0] >> 3) & 0x3F;
    size_t padLen = index < 56 ? 56 - index : 120 - index;
    Update(ctx, kPadding, padLen);
    Update(ctx, bits, 8);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) digest[i * 4 + k] = static_cast<uint8_t>(ctx.state[i] >> (8 * k));
    std::memset(&ctx, 0, sizeof ctx);  // wipe
}

std::string Hex(const uint8_t digest[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = kHex[digest[i] >> 4];
        out[i * 2 + 1] = kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace

void CMd5A::Digest(const void* data, size_t length, uint8_t out[16]) {
    Md5Context ctx;
    Init(ctx);
    Update(ctx, static_cast<const uint8_t*>(data), length);
    Final(ctx, out);
}

std::string CMd5A::GetMd5Hex(const char* text) {
    return GetMd5HexOfBytes(text, text ? std::strlen(text) : 0);
}

std::string GetMd5HexOfBytes(const void* data, size_t length) {
    uint8_t digest[16];
    CMd5A::Digest(data ? data : "", data ? length : 0, digest);
    return Hex(digest);
}

std::string GetMd5Hex(std::string_view text) {
    return GetMd5HexOfBytes(text.data(), text.size());
}

bool GetMd5HexOfFile(const std::string& path, std::string& hex) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    Md5Context ctx;
    Init(ctx);
    std::vector<uint8_t> block(256 * 1024);
    size_t n = 0;
    while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) Update(ctx, block.data(), n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    uint8_t digest[16];
    Final(ctx, digest);
    if (ok) hex = Hex(digest);
    return ok;
}
