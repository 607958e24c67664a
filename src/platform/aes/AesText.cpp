/*
 * Encrypts and decrypts strings with AES through the functions that Crypto() supplies, and
 * converts bytes to and from hexadecimal. The CBC and ECB calls end in Run, which reuses a context
 * kept per thread and skips the key setup when cipher, key and direction repeat. The GCM pair
 * borrows the same context but resets it first, so each path must leave the kept state truthful
 * for the other. A missing library shows up as a null cipher, and the cipher calls then fail
 * before they reach its functions.
 */
#include "platform/aes/AesText.h"

#include <algorithm>
#include <memory>
#include <string>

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
    // All six are fetched on the first call, whatever key length it asks for, and kept for the
    // run. Entries are null without the library, and a failed fetch is not tried again.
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

// One context per thread: creating contexts costs more than the cipher on short log lines. It
// keeps the cipher, key and direction its key schedule was last set up for, so that the next
// call with the same ones (every line of a log) only sets its IV and starts again.
struct ThreadCipher {
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx;
    const EVP_CIPHER* cipher = nullptr;  // null: nothing kept
    std::string key;
    int encrypt = -1;
};

// Null without the library (whose functions the callers then do not reach).
ThreadCipher* ThreadState() {
    const CryptoLibrary* c = Crypto();
    if (!c) return nullptr;
    // Built on a thread's first pass, after the null test above, so c is usable here. If the
    // context cannot be created, this thread gets null from then on.
    thread_local ThreadCipher state{std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>(c->EVP_CIPHER_CTX_new()),
                                    nullptr, std::string(), -1};
    return state.ctx ? &state : nullptr;
}

// The thread's context, reset, with nothing kept.
EVP_CIPHER_CTX* ThreadCtx() {
    ThreadCipher* state = ThreadState();
    if (!state) return nullptr;
    // The caller is about to set up GCM in this context. Were the old cipher still noted, a later
    // ThreadCtxFor with the same key would take its short path on a context that no longer holds
    // that key schedule.
    state->cipher = nullptr;
    Crypto()->EVP_CIPHER_CTX_reset(state->ctx.get());
    return state->ctx.get();
}

// The thread's context set up for the cipher, key and direction, with the IV (null in ECB).
EVP_CIPHER_CTX* ThreadCtxFor(const EVP_CIPHER* cipher, const std::string& key, const unsigned char* iv,
                             int encrypt) {
    ThreadCipher* state = ThreadState();
    if (!state) return nullptr;
    const CryptoLibrary* c = Crypto();
    EVP_CIPHER_CTX* ctx = state->ctx.get();
    if (state->cipher == cipher && state->encrypt == encrypt && state->key == key) {
        // Null cipher and key keep the schedule already in the context; only the IV is replaced
        // and the chaining restarted. If this fails, control falls through to a full setup.
        if (c->EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, encrypt) == 1) return ctx;
    }
    // Cleared before the setup and written back only after it succeeds, so a failed init leaves no
    // claim about the context.
    state->cipher = nullptr;
    c->EVP_CIPHER_CTX_reset(ctx);
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (c->EVP_CipherInit_ex(ctx, cipher, nullptr, k, iv, encrypt) != 1) return nullptr;
    state->cipher = cipher;
    state->key = key;
    state->encrypt = encrypt;
    return ctx;
}

// Nothing kept once a call failed: its context may be half way through.
void ForgetThreadKey() {
    if (ThreadCipher* state = ThreadState()) state->cipher = nullptr;
}

bool Run(bool encrypt, const std::string& in, const std::string& key, const std::string& iv, std::string& out,
         Mode mode) {
    const EVP_CIPHER* cipher = CipherFor(key.size(), mode);
    // A key of 20 bytes, for example, has no cipher. ECB takes no IV, so there iv may have any
    // length and is ignored.
    if (!cipher || (mode == Mode::CBC && iv.size() != 16)) return false;
    const auto* v = mode == Mode::CBC ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
    EVP_CIPHER_CTX* ctx = ThreadCtxFor(cipher, key, v, encrypt ? 1 : 0);
    if (!ctx) return false;
    const CryptoLibrary* c = Crypto();
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32, so 32 spare bytes are
    // enough. The input must be another string than out, because this resize happens before the
    // input is read.
    out.resize(in.size() + 32);
    int len1 = 0, len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (c->EVP_CipherUpdate(ctx, o, &len1, reinterpret_cast<const unsigned char*>(in.data()),
                            static_cast<int>(in.size())) != 1 ||
        c->EVP_CipherFinal_ex(ctx, o + len1, &len2) != 1) {  // padding check on decrypt
        ForgetThreadKey();
        return false;
    }
    // Cut to what was written. This step is not reached on failure, so callers use out only after
    // a true result.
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
    // A new nonce for each message: repeating one under the same key breaks both the secrecy and
    // the authentication of GCM.
    if (c->RAND_bytes(nonce, sizeof nonce) != 1) return false;
    EVP_CIPHER_CTX* ctx = ThreadCtx();
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || c->EVP_EncryptInit_ex2(ctx, Gcm256(), k, nonce, nullptr) != 1) return false;
    int len = 0;
    // With a null output the bytes enter only the tag. OpenGcm has to feed the same aad, also
    // before the cipher text, or its final step fails.
    if (!aad.empty() &&
        c->EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                             static_cast<int>(aad.size())) != 1)
        return false;
    // For 5 plain bytes this is 12 + 5 + 16 = 33 bytes, with the cipher text at 12 and the tag at
    // 17.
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
    // Assigned last, so a failed call leaves sealed as it was.
    sealed = std::move(out);
    return true;
}

bool OpenGcm(const std::string& sealed, const std::string& key, const std::string& aad, std::string& plain) {
    // The shortest accepted input is 28 bytes, a sealed empty text; this also keeps the
    // subtraction below from wrapping.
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
    // These bytes are not yet authenticated. They stay in the local string and reach plain only
    // after the final step has accepted the tag.
    if (c->EVP_DecryptUpdate(ctx, o, &n1, in + kGcmNonce, static_cast<int>(cipherLen)) != 1) return false;
    std::string tag = sealed.substr(kGcmNonce + cipherLen);
    if (c->EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kGcmTag, tag.data()) != 1) return false;
    if (c->EVP_DecryptFinal_ex(ctx, o + n1, &n2) != 1) return false;  // the tag does not verify
    out.resize(static_cast<size_t>(n1 + n2));
    plain = std::move(out);
    return true;
}

bool Prepare() {
    // CipherFor fills its whole table here, so later calls with other key lengths or ECB find
    // their fetches done too.
    return CipherFor(16, Mode::CBC) != nullptr;
}

void AppendHexUpper(std::string& out, const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const size_t at = out.size();
    out.resize(at + bytes.size() * 2);
    // Through plain pointers: stores through the string's own element access may alias its
    // size and data, which the loop would then reload on every byte.
    char* o = out.data() + at;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = in + bytes.size();
    for (; in != end; ++in, o += 2) {
        o[0] = digits[*in >> 4];
        o[1] = digits[*in & 15];
    }
}

std::string ToHexUpper(const std::string& bytes) {
    std::string hex;
    AppendHexUpper(hex, bytes);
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
    // Bytes before a bad digit are already stored when false is returned, so the result counts
    // only on true. "4a" gives 4 and 10, hence the byte 0x4A; an empty text gives no bytes and
    // true.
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
    std::string hex;
    AppendEncryptedHex(hex, plain, key, iv, mode);
    return hex;
}

bool AppendEncryptedHex(std::string& out, const std::string& plain, const std::string& key,
                        const std::string& iv, Mode mode) {
    // The thread's buffer for the cipher bytes: a log line then allocates only its own text.
    thread_local std::string cipher;
    if (!EncryptBytes(plain, key, iv, cipher, mode)) return false;
    AppendHexUpper(out, cipher);
    // True for every successful encryption, as padding turns even an empty text into one block,
    // that is 32 digits.
    return !cipher.empty();
}

bool DecryptFromHex(const std::string& hex, const std::string& key, const std::string& iv, std::string& plain,
                    Mode mode) {
    std::string cipher;
    // Padded cipher text is at least one whole 16-byte block, so empty or uneven input is refused
    // before a cipher is set up.
    if (!FromHex(hex, cipher) || cipher.empty() || cipher.size() % 16) return false;
    return DecryptBytes(cipher, key, iv, plain, mode);
}

}  // namespace AesText
