#pragma once
// MD5 (RFC 1321) with lower-case hexadecimal output.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CMd5A {
public:
    CMd5A() = default;
    virtual ~CMd5A() = default;

    // MD5 of the bytes of a zero-terminated text up to its terminating zero, as 32 lower-case hex
    // digits. Returned by value: a shared result buffer would let concurrent callers overwrite
    // each other's result. A null pointer hashes zero bytes.
    std::string GetMd5Hex(const char* text);

    // The raw 16-byte digest of any bytes.
    static void Digest(const void* data, size_t length, uint8_t out[16]);
};

// MD5 over bytes that arrive in pieces (a download), as 32 lower-case hex digits.
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;
    void Reset();
    void Update(const void* data, size_t length);
    std::string HexFinal();  // the stream starts again afterwards

private:
    struct Context;
    Context* m_context;
};

// MD5 of all bytes of the text (UTF-8 in this program) as 32 lower-case hex digits; "" hashes
// zero bytes.
std::string GetMd5Hex(std::string_view text);
std::string GetMd5HexOfBytes(const void* data, size_t length);
// MD5 of a file's bytes, read in blocks (never the whole file at once); false when it cannot be
// read to its end.
bool GetMd5HexOfFile(const std::string& path, std::string& hex);
