#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/aes/AesText.h"

namespace {

std::string Bytes(const char* hex) {
    std::string out;
    EXPECT_TRUE(AesText::FromHex(hex, out)) << hex;
    return out;
}

// What a thread that has not encrypted anything yet makes of the same call.
template <class F>
auto OnFreshThread(F call) {
    decltype(call()) result{};
    std::thread([&] { result = call(); }).join();
    return result;
}

}  // namespace

// The first block of the AES-128-CBC example of NIST SP 800-38A (F.2.1), padded.
TEST(AesText, KnownAnswerOfTheLogCipher) {
    const std::string key = Bytes("2B7E151628AED2A6ABF7158809CF4F3C");
    const std::string iv = Bytes("000102030405060708090A0B0C0D0E0F");
    const std::string hex = AesText::EncryptToHex(Bytes("6BC1BEE22E409F96E93D7E117393172A"), key, iv);
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.substr(0, 32), "7649ABAC8119B246CEE98E9B12E9197D");
}

// A thread keeps its key set up between calls: every call of a mixed sequence (keys, IVs, modes,
// directions, a failed decryption, the authenticated form between) gives what it gives on a
// thread of its own.
TEST(AesText, EachCallOfAThreadGivesWhatAFreshThreadGives) {
    const std::string k1(16, 'a'), k2(16, 'b'), k3(32, 'c'), iv1(16, '1'), iv2(16, '2');
    const std::string text = "2026-12-29 04:00:00.000 [1] [Info] Bench::Line : a line of the log";
    const std::string c1 = AesText::EncryptToHex(text, k1, iv1);
    struct Step {
        const char* name;
        std::function<std::string()> call;
    } steps[] = {
        {"same key and IV", [&] { return AesText::EncryptToHex(text, k1, iv1); }},
        {"same key, other IV", [&] { return AesText::EncryptToHex(text, k1, iv2); }},
        {"other key", [&] { return AesText::EncryptToHex(text, k2, iv1); }},
        {"first key again", [&] { return AesText::EncryptToHex(text + "!", k1, iv1); }},
        {"decrypt with the key",
         [&] {
             std::string plain;
             return AesText::DecryptFromHex(c1, k1, iv1, plain) ? plain : std::string("failed");
         }},
        {"decrypt with the wrong key",
         [&] {
             std::string plain;
             return AesText::DecryptFromHex(c1, k2, iv1, plain) ? plain : std::string("failed");
         }},
        {"encrypt after a failure", [&] { return AesText::EncryptToHex(text, k2, iv1); }},
        {"ECB", [&] { return AesText::EncryptToHex(text, k1, iv1, AesText::Mode::ECB); }},
        {"CBC after ECB", [&] { return AesText::EncryptToHex(text, k1, iv1); }},
        {"sealed and opened",
         [&] {
             std::string sealed, plain;
             if (!AesText::SealGcm(text, k3, "aad", sealed) || !AesText::OpenGcm(sealed, k3, "aad", plain))
                 return std::string("failed");
             return plain;
         }},
        {"CBC after the authenticated form", [&] { return AesText::EncryptToHex(text, k1, iv2); }},
        {"256-bit key", [&] { return AesText::EncryptToHex(text, k3, iv1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string here = step.call();
        EXPECT_FALSE(here.empty());
        EXPECT_EQ(here, OnFreshThread(step.call));
    }
    std::string plain;
    ASSERT_TRUE(AesText::DecryptFromHex(c1, k1, iv1, plain));
    EXPECT_EQ(plain, text);
}
