#pragma once
// Signatures of update packages: Ed25519 over the offered version, the package's MD5 and its
// SHA-256, so that neither the description nor the package can be changed on the way. Keys are
// PEM texts; the client's public key is a setting.

#include <string>

namespace Quillmead::Vostrel {

// The signed message.
std::string UpdateSignedText(const std::string& version, const std::string& md5, const std::string& package);
// Base64 signature of the text; "" when the key is no Ed25519 private key.
std::string SignUpdate(const std::string& privateKeyPem, const std::string& text);
bool VerifyUpdateSignature(const std::string& publicKeyPem, const std::string& text,
                           const std::string& signatureBase64);

}  // namespace Quillmead::Vostrel
