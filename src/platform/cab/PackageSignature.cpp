#include "platform/cab/PackageSignature.h"

#include <vector>

#include "Common/EncodingUtil.h"
#include "platform/aes/CryptoLibrary.h"

namespace Quillmead::Vostrel {

using Crypto::CryptoLibrary;

std::string UpdateSignedTextOfDigest(const std::string& version, const std::string& md5,
                                     const std::string& sha256Hex, bool rollback) {
    return std::string(rollback ? "vostrel-rollback\n" : "vostrel-update\n") + version + "\n" + md5 + "\n" +
           sha256Hex + "\n";
}

std::string UpdateSignedText(const std::string& version, const std::string& md5, const std::string& package,
                             bool rollback) {
    return UpdateSignedTextOfDigest(version, md5, GetSha256Hex(package), rollback);
}

std::string SignUpdate(const std::string& privateKeyPem, const std::string& text) {
    const CryptoLibrary* c = Crypto::Crypto();
    if (!c) return std::string();
    BIO* bio = c->BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = bio ? c->PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    c->BIO_free(bio);
    if (!key) return std::string();
    std::string result;
    EVP_MD_CTX* ctx = c->EVP_MD_CTX_new();
    size_t len = 0;
    if (c->EVP_PKEY_get_id(key) == EVP_PKEY_ED25519 &&
        c->EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
        c->EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(text.data()),
                          text.size()) == 1) {
        std::vector<unsigned char> sig(len);
        if (c->EVP_DigestSign(ctx, sig.data(), &len, reinterpret_cast<const unsigned char*>(text.data()),
                              text.size()) == 1)
            result = Base64Encode(std::string_view(reinterpret_cast<const char*>(sig.data()), len));
    }
    c->EVP_MD_CTX_free(ctx);
    c->EVP_PKEY_free(key);
    return result;
}

bool VerifyUpdateSignature(const std::string& publicKeyPem, const std::string& text,
                           const std::string& signatureBase64) {
    std::string sig;
    const CryptoLibrary* c = Crypto::Crypto();
    if (!c || !Base64Decode(signatureBase64, sig)) return false;
    BIO* bio = c->BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = bio ? c->PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    c->BIO_free(bio);
    if (!key) return false;
    bool ok = false;
    EVP_MD_CTX* ctx = c->EVP_MD_CTX_new();
    if (c->EVP_PKEY_get_id(key) == EVP_PKEY_ED25519 &&
        c->EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1)
        ok = c->EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                                 reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    c->EVP_MD_CTX_free(ctx);
    c->EVP_PKEY_free(key);
    return ok;
}

std::string PublicKeyPemOfBody(const std::string& base64Body) {
    return "-----BEGIN PUBLIC KEY-----\n" + base64Body + "\n-----END PUBLIC KEY-----\n";
}

std::string PublicKeyBodyOf(const std::string& privateKeyPem) {
    const CryptoLibrary* c = Crypto::Crypto();
    if (!c) return std::string();
    BIO* bio = c->BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = bio ? c->PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    c->BIO_free(bio);
    if (!key) return std::string();
    std::string body;
    if (c->EVP_PKEY_get_id(key) == EVP_PKEY_ED25519) {
        unsigned char* der = nullptr;
        const int len = c->i2d_PUBKEY(key, &der);
        if (len > 0) body = Base64Encode(std::string_view(reinterpret_cast<const char*>(der), len));
        c->CRYPTO_free(der, OPENSSL_FILE, OPENSSL_LINE);
    }
    c->EVP_PKEY_free(key);
    return body;
}

bool IsUsableUpdateKey(const std::string& base64Body) {
    const CryptoLibrary* c = Crypto::Crypto();
    if (base64Body.empty() || !c) return false;
    const std::string pem = PublicKeyPemOfBody(base64Body);
    BIO* bio = c->BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = bio ? c->PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    c->BIO_free(bio);
    const bool ok = key && c->EVP_PKEY_get_id(key) == EVP_PKEY_ED25519;
    c->EVP_PKEY_free(key);
    return ok;
}

// Without the library there is no context, and the digest is empty.
struct Sha256Stream::Impl {
    const CryptoLibrary* c = Crypto::Crypto();
    EVP_MD_CTX* ctx = c ? c->EVP_MD_CTX_new() : nullptr;
    ~Impl() {
        if (ctx) c->EVP_MD_CTX_free(ctx);
    }
};

Sha256Stream::Sha256Stream() : m(std::make_unique<Impl>()) {
    Reset();
}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Reset() {
    if (m->ctx) m->c->EVP_DigestInit_ex(m->ctx, m->c->EVP_sha256(), nullptr);
}

void Sha256Stream::Update(std::string_view bytes) {
    if (m->ctx) m->c->EVP_DigestUpdate(m->ctx, bytes.data(), bytes.size());
}

std::string Sha256Stream::HexFinal() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (m->ctx) m->c->EVP_DigestFinal_ex(m->ctx, digest, &len);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    Reset();
    return out;
}

}  // namespace Quillmead::Vostrel
