#pragma once
// SHA-1 (FIPS 180-1), fed incrementally; the 20 digest bytes stay in the object after Final.

#include <cstdint>
#include <string>
#include <string_view>

class CSHA1 {
public:
    CSHA1();
    ~CSHA1();
    CSHA1(const CSHA1&) = delete;
    CSHA1& operator=(const CSHA1&) = delete;

    void Reset();
    void Update(const uint8_t* data, uint32_t length);
    void Update(std::string_view bytes);
    // Appends the padding and the length, writes the digest and wipes the working state. The
    // object is then ready for the next message (Reset is done here as well).
    void Final();

    const uint8_t* GetDigest() const { return m_digest; }
    std::string GetDigestBytes() const { return std::string(reinterpret_cast<const char*>(m_digest), 20); }
    std::string GetDigestHex() const;

private:
    void Transform(const uint8_t block[64]);

    uint32_t m_state[5];
    uint32_t m_count[2];  // bits, low word first
    uint8_t m_buffer[64];
    uint8_t m_digest[20];
    uint32_t m_workspace[16];
};
