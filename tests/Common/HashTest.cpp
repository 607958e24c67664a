/*
 * Checks the MD5, SHA-1 and SHA-256 helpers against published test vectors and against OpenSSL as
 * an independent reference. OpenSslHex computes the expected digests, while Sha1Hex wraps the
 * Update, Final, GetDigestHex sequence for one message. Random data comes from generators with
 * fixed seeds, so a failing length fails again on the next run. Other tests cover file input, zero
 * bytes inside text and reusing one hash object for many messages.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Common/EncodingUtil.h"
#include "Common/Md5.h"
#include "Common/Sha1.h"

namespace {

// Writes each byte as two lower-case digits, high half first: 0xa9 becomes "a9". EVP_Digest sets
// len, so the same code serves digests of different sizes.
std::string OpenSslHex(const EVP_MD* md, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out, &len, md, nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (unsigned i = 0; i < len; ++i) s += {hex[out[i] >> 4], hex[out[i] & 15]};
    return s;
}

// Uses a new object for each message, so its result cannot depend on earlier ones. Final comes
// before the digest is read, as it completes the padding.
std::string Sha1Hex(const std::string& data) {
    CSHA1 sha;
    sha.Update(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size()));
    sha.Final();
    return sha.GetDigestHex();
}

TEST(Md5, Rfc1321Vectors) {
    const struct {
        const char* text;
        const char* md5;
    } vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // One object serves all vectors, so state left over from one text would spoil the next.
    CMd5A md5;
    for (const auto& v : vectors) {
        EXPECT_EQ(md5.GetMd5Hex(v.text), v.md5) << v.text;
        EXPECT_EQ(GetMd5Hex(v.text), v.md5) << v.text;
    }
}

TEST(Md5, ZeroTerminatedTextStopsAtZeroWhileTextFormHashesAllBytes) {
    const std::string withZero("ab\0cd", 5);
    CMd5A md5;
    // The C string form sees "ab" only, while the std::string form hashes all five bytes, the zero
    // included.
    EXPECT_EQ(md5.GetMd5Hex(withZero.c_str()), GetMd5Hex("ab"));
    EXPECT_EQ(GetMd5Hex(withZero), OpenSslHex(EVP_md5(), withZero));
    // A null pointer counts as empty text.
    EXPECT_EQ(md5.GetMd5Hex(nullptr), GetMd5Hex(""));
}

TEST(Md5, FileDigestReadsInBlocksAndEqualsTheBytesDigest) {
    // The process id keeps test programs running at the same time off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("vostrel_md5_" + std::to_string(::getpid()));
    // The largest size below is 524291 bytes: two full reads and a tail of three.
    std::mt19937 rng(7);
    // Around the 64-byte block and the reader's 256 KiB block.
    for (size_t size : {size_t(0), size_t(1), size_t(64), size_t(262144), size_t(262144 * 2 + 3)}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back. Opening it truncates the previous round's content.
        std::ofstream(path, std::ios::binary) << bytes;
        std::string hex;
        ASSERT_TRUE(GetMd5HexOfFile(path.string(), hex)) << size;
        EXPECT_EQ(hex, GetMd5HexOfBytes(bytes.data(), bytes.size())) << size;
    }
    // With the file gone the next call must fail, and a failure must leave the caller's string
    // alone.
    std::filesystem::remove(path);
    std::string hex = "unchanged";
    EXPECT_FALSE(GetMd5HexOfFile(path.string(), hex));
    EXPECT_EQ(hex, "unchanged");
}

TEST(Sha1, Fips180Vectors) {
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    CSHA1 sha;  // one million 'a', added byte by byte
    const uint8_t a = 'a';
    // A million bytes are exactly 15625 blocks of 64, so the padding fills a block of its own.
    for (int i = 0; i < 1000000; ++i) sha.Update(&a, 1);
    sha.Final();
    EXPECT_EQ(sha.GetDigestHex(), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// Every length around the padding boundaries (55/56 and 63/64 bytes and their multiples), in
// one piece, byte by byte and in random pieces, against OpenSSL; the object is reused throughout.
TEST(Hashes, PaddingBoundariesAgainstOpenSsl) {
    std::mt19937 gen(7);
    // No reset is called between messages: after Final the digest must be readable, and the next
    // Update must start a new message.
    CSHA1 reused;
    for (size_t len = 0; len <= 200; ++len) {
        std::string data(len, '\0');
        for (char& c : data) c = static_cast<char>(gen());
        const std::string wantSha1 = OpenSslHex(EVP_sha1(), data);
        EXPECT_EQ(Sha1Hex(data), wantSha1) << len;
        EXPECT_EQ(GetMd5Hex(data), OpenSslHex(EVP_md5(), data)) << len;

        for (char c : data) reused.Update(reinterpret_cast<const uint8_t*>(&c), 1);
        // For length 0 this is a Final with no Update before it.
        reused.Final();
        EXPECT_EQ(reused.GetDigestHex(), wantSha1) << "byte by byte " << len;

        size_t pos = 0;
        while (pos < len) {
            // Pieces run from 0 to 69 bytes, so some are empty and some are longer than a 64-byte
            // block. An empty piece leaves pos where it is and the loop draws again.
            size_t n = std::min<size_t>(len - pos, gen() % 70);
            reused.Update(std::string_view(data).substr(pos, n));
            pos += n;
        }
        reused.Final();
        EXPECT_EQ(reused.GetDigestHex(), wantSha1) << "pieces " << len;
    }
}

TEST(Sha1, DigestBytesFeedBase64) {
    CSHA1 sha;
    sha.Update("abc");
    sha.Final();
    // Base64 takes the 20 raw bytes, not the hex text: the first three, a9 99 3e, give "qZk+".
    EXPECT_EQ(Base64Encode(sha.GetDigestBytes()), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
}

TEST(Sha256, HexOfUtf8Bytes) {
    EXPECT_EQ(GetSha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(GetSha256Hex("中文"), OpenSslHex(EVP_sha256(), "中文"));
    EXPECT_EQ(GetSha256Hex(""), OpenSslHex(EVP_sha256(), ""));
}

}  // namespace
