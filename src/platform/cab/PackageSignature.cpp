#include "platform/cab/PackageSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <vector>

#include "Common/EncodingUtil.h"

namespace Quillmead::Vostrel {

std::string UpdateSignedText(const std::string& version, const std::string& md5, const std::string& package) {
    return "vostrel-update\n" + version + "\n" + md5 + "\n" + GetSha256Hex(package) + "\n";
}

std::string SignUpdate(const std::string& privateKeyPem, const std::string& text) {
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key) return std::string();
    std::string result;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    if (EVP_PKEY_id(key) == EVP_PKEY_ED25519 &&
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
        EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) == 1) {
        std::vector<unsigned char> sig(len);
        if (EVP_DigestSign(ctx, sig.data(), &len, reinterpret_cast<const unsigned char*>(text.data()),
                           text.size()) == 1)
            result = Base64Encode(std::string_view(reinterpret_cast<const char*>(sig.data()), len));
    }
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return result;
}

bool VerifyUpdateSignature(const std::string& publicKeyPem, const std::string& text,
                           const std::string& signatureBase64) {
    std::string sig;
    if (!Base64Decode(signatureBase64, sig)) return false;
    BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key) return false;
    bool ok = false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (EVP_PKEY_id(key) == EVP_PKEY_ED25519 &&
        EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1)
        ok = EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace Quillmead::Vostrel
