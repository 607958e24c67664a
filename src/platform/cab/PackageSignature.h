#pragma once
// Signatures of update packages: Ed25519 over the offered version, the package's MD5 and its
// SHA-256, so that neither the description nor the package can be changed on the way. A
// rollback is signed as one (another first line), so an older package signed as an update can
// never be taken for a rollback. Keys are PEM texts; the client's public key is a setting.

#include <memory>
#include <string>
#include <string_view>

namespace Quillmead::Vostrel {

// The signed message.
std::string UpdateSignedText(const std::string& version, const std::string& md5, const std::string& package,
                             bool rollback = false);
std::string UpdateSignedTextOfDigest(const std::string& version, const std::string& md5,
                                     const std::string& sha256Hex, bool rollback);
// Base64 signature of the text; "" when the key is no Ed25519 private key.
std::string SignUpdate(const std::string& privateKeyPem, const std::string& text);
bool VerifyUpdateSignature(const std::string& publicKeyPem, const std::string& text,
                           const std::string& signatureBase64);
// The Base64 body of a public key's PEM form and back.
std::string PublicKeyPemOfBody(const std::string& base64Body);
// The public half of an Ed25519 private key, as the Base64 body; "" for no such key.
std::string PublicKeyBodyOf(const std::string& privateKeyPem);
// Whether the Base64 body is an Ed25519 public key.
bool IsUsableUpdateKey(const std::string& base64Body);

// SHA-256 over bytes that arrive in pieces.
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;
    void Reset();
    void Update(std::string_view bytes);
    std::string HexFinal();  // lower-case; the stream starts again afterwards

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace Quillmead::Vostrel
