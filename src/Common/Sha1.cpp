#include "Common/Sha1.h"

#include <cstring>

namespace {
inline uint32_t Rol(uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}
}  // namespace

CSHA1::CSHA1() {
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_count, 0, sizeof m_count);
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
    std::memset(m_workspace, 0, sizeof m_workspace);
    Reset();
}

CSHA1::~CSHA1() {
    Reset();
}

void CSHA1::Reset() {
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
    m_state[4] = 0xC3D2E1F0;
    m_count[0] = m_count[1] = 0;
}

void CSHA1::Transform(const uint8_t block[64]) {
    uint32_t* w = m_workspace;
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(block[i * 4]) << 24) | (uint32_t(block[i * 4 + 1]) << 16) |
               (uint32_t(block[i * 4 + 2]) << 8) | uint32_t(block[i * 4 + 3]);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    for (int i = 0; i < 80; ++i) {
        if (i >= 16) {
            // The 80-word schedule kept in a 16-word ring.
            uint32_t x = w[(i + 13) & 15] ^ w[(i + 8) & 15] ^ w[(i + 2) & 15] ^ w[i & 15];
            w[i & 15] = Rol(x, 1);
        }
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t t = Rol(a, 5) + f + e + k + w[i & 15];
        e = d;
        d = c;
        c = Rol(b, 30);
        b = a;
        a = t;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
}

void CSHA1::Update(const uint8_t* data, uint32_t length) {
    if (!data || length == 0) return;
    uint32_t j = (m_count[0] >> 3) & 63;
    uint64_t bits = ((uint64_t(m_count[1]) << 32) | m_count[0]) + (uint64_t(length) << 3);
    m_count[0] = static_cast<uint32_t>(bits);
    m_count[1] = static_cast<uint32_t>(bits >> 32);
    uint32_t i = 0;
    if (j + length > 63) {
        i = 64 - j;
        std::memcpy(&m_buffer[j], data, i);
        Transform(m_buffer);
        for (; i + 63 < length; i += 64) Transform(&data[i]);
        j = 0;
    }
    if (length > i) std::memcpy(&m_buffer[j], &data[i], length - i);
}

void CSHA1::Update(std::string_view bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        uint32_t n = left > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(left);
        Update(p, n);
        p += n;
        left -= n;
    }
}

void CSHA1::Final() {
    uint8_t finalCount[8];
    for (int i = 0; i < 8; ++i)  // high word first, most significant byte first
        finalCount[i] = static_cast<uint8_t>((m_count[i >= 4 ? 0 : 1] >> ((3 - (i & 3)) * 8)) & 255);
    uint8_t b = 0x80;
    Update(&b, 1);
    b = 0;
    while ((m_count[0] & 504) != 448) Update(&b, 1);
    Update(finalCount, 8);
    for (int i = 0; i < 20; ++i)
        m_digest[i] = static_cast<uint8_t>((m_state[i >> 2] >> ((3 - (i & 3)) * 8)) & 255);
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_count, 0, sizeof m_count);
    std::memset(m_workspace, 0, sizeof m_workspace);
    Reset();
}

std::string CSHA1::GetDigestHex() const {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t d : m_digest) {
        out += kHex[d >> 4];
        out += kHex[d & 15];
    }
    return out;
}
