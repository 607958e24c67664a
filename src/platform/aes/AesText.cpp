#include "platform/aes/AesText.h"

#include <algorithm>
#include <memory>

#include "platform/aes/CryptoLibrary.h"

namespace AesText {
namespace {

using Quillmead::Crypto::Crypto;
using Quillmead::Crypto::CryptoLibrary;

// Ciphers are fetched from the provider once: an implicit fetch on every init costs more
// than encrypting a log line.
const EVP_CIPHER* Fetch(const char* name) {
    const CryptoLibrary* c = Crypto();
    return c ? c->EVP_CIPHER_fetch(nullptr, name, nullptr) : nullptr;
}

const EVP_CIPHER* CipherFor(size_t keyLen, Mode mode) {
    static const EVP_CIPHER* const table[2][3] = {
        {Fetch("AES-128-CBC"), Fetch("AES-192-CBC"), Fetch("AES-256-CBC")},
        {Fetch("AES-128-ECB"), Fetch("AES-192-ECB"), Fetch("AES-256-ECB")},
    };
    int m = mode == Mode::CBC ? 0 : 1;
    switch (keyLen) {
        case 16:
            return table[m][0];
        case 24:
            return table[m][1];
        case 32:
            return table[m][2];
        default:
            return nullptr;
    }
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { Crypto()->EVP_CIPHER_CTX_free(ctx); }
};

// One context per thread, reset for each call: creating contexts costs more than the cipher
// on short log lines. Null without the library (whose functions the callers then do not reach).
EVP_CIPHER_CTX* ThreadCtx() {
    const CryptoLibrary* c = Crypto();
    if (!c) return nullptr;
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(c->EVP_CIPHER_CTX_new());
    if (ctx) c->EVP_CIPHER_CTX_reset(ctx.get());
    return ctx.get();
}

bool Run(bool encrypt, const std::string& in, const std::string& key, const std::string& iv, std::string& out,
         Mode mode) {
    const EVP_CIPHER* cipher = CipherFor(key.size(), mode);
    if (!cipher || (mode == Mode::CBC && iv.size() != 16)) return false;
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    if (!ctx) return false;
    const CryptoLibrary* c = Crypto();
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = mode == Mode::CBC ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
    if (c->EVP_CipherInit_ex(ctx, cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return false;
    out.resize(in.size() + 32);
    int len1 = 0, len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (c->EVP_CipherUpdate(ctx, o, &len1, reinterpret_cast<const unsigned char*>(in.data()),
                            static_cast<int>(in.size())) != 1)
        return false;
    if (c->EVP_CipherFinal_ex(ctx, o + len1, &len2) != 1) return false;  // padding check on decrypt
    out.resize(static_cast<size_t>(len1 + len2));
    return true;
}

constexpr int kGcmNonce = 12;
constexpr int kGcmTag = 16;

const EVP_CIPHER* Gcm256() {
    static const EVP_CIPHER* const cipher = Fetch("AES-256-GCM");
    return cipher;
}

}  // namespace

bool SealGcm(const std::string& plain, const std::string& key, const std::string& aad, std::string& sealed) {
    if (key.size() != 32 || !Gcm256()) return false;
    const CryptoLibrary* c = Crypto();
    unsigned char nonce[kGcmNonce];
    if (c->RAND_bytes(nonce, sizeof nonce) != 1) return false;
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || c->EVP_EncryptInit_ex2(ctx, Gcm256(), k, nonce, nullptr) != 1) return false;
    int len = 0;
    if (!aad.empty() &&
        c->EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                             static_cast<int>(aad.size())) != 1)
        return false;
    std::string out(kGcmNonce + plain.size() + kGcmTag, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    std::copy(nonce, nonce + kGcmNonce, o);
    int n1 = 0, n2 = 0;
    if (c->EVP_EncryptUpdate(ctx, o + kGcmNonce, &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                             static_cast<int>(plain.size())) != 1 ||
        c->EVP_EncryptFinal_ex(ctx, o + kGcmNonce + n1, &n2) != 1)
        return false;
    size_t tagAt = kGcmNonce + static_cast<size_t>(n1 + n2);
    if (c->EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kGcmTag, o + tagAt) != 1) return false;
    out.resize(tagAt + kGcmTag);
    sealed = std::move(out);
    return true;
}

bool OpenGcm(const std::string& sealed, const std::string& key, const std::string& aad, std::string& plain) {
    if (key.size() != 32 || sealed.size() < kGcmNonce + kGcmTag || !Gcm256()) return false;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    const size_t cipherLen = sealed.size() - kGcmNonce - kGcmTag;
    const CryptoLibrary* c = Crypto();
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || c->EVP_DecryptInit_ex2(ctx, Gcm256(), k, in, nullptr) != 1) return false;
    int len = 0;
    if (!aad.empty() &&
        c->EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                             static_cast<int>(aad.size())) != 1)
        return false;
    std::string out(cipherLen + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n1 = 0, n2 = 0;
    if (c->EVP_DecryptUpdate(ctx, o, &n1, in + kGcmNonce, static_cast<int>(cipherLen)) != 1) return false;
    std::string tag = sealed.substr(kGcmNonce + cipherLen);
    if (c->EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kGcmTag, tag.data()) != 1) return false;
    if (c->EVP_DecryptFinal_ex(ctx, o + n1, &n2) != 1) return false;  // the tag does not verify
    out.resize(static_cast<size_t>(n1 + n2));
    plain = std::move(out);
    return true;
}

bool Prepare() {
    return CipherFor(16, Mode::CBC) != nullptr;
}

std::string ToHexUpper(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    hex.resize(bytes.size() * 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        hex[2 * i] = digits[b >> 4];
        hex[2 * i + 1] = digits[b & 15];
    }
    return hex;
}

bool FromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.resize(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<char>((hi << 4) | lo);
    }
    return true;
}

bool EncryptBytes(const std::string& plain, const std::string& key, const std::string& iv,
                  std::string& cipher, Mode mode) {
    return Run(true, plain, key, iv, cipher, mode);
}

bool DecryptBytes(const std::string& cipher, const std::string& key, const std::string& iv,
                  std::string& plain, Mode mode) {
    return Run(false, cipher, key, iv, plain, mode);
}

std::string EncryptToHex(const std::string& plain, const std::string& key, const std::string& iv, Mode mode) {
    std::string cipher;
    if (!EncryptBytes(plain, key, iv, cipher, mode)) return {};
    return ToHexUpper(cipher);
}

bool DecryptFromHex(const std::string& hex, const std::string& key, const std::string& iv, std::string& plain,
                    Mode mode) {
    std::string cipher;
    if (!FromHex(hex, cipher) || cipher.empty() || cipher.size() % 16) return false;
    return DecryptBytes(cipher, key, iv, plain, mode);
}

}  // namespace AesText
