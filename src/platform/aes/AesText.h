#pragma once
// AES text layer: CBC mode with PKCS#7 padding, cipher text as upper-case hexadecimal.
// The key length picks the variant: 16, 24 or 32 bytes for AES-128, -192 or -256.
// Values kept at rest use the authenticated form, AES-256-GCM.

#include <string>

namespace AesText {

enum class Mode { CBC, ECB };

// Empty result when the key or IV has a wrong length.
std::string EncryptToHex(const std::string& plain, const std::string& key, const std::string& iv,
                         Mode mode = Mode::CBC);
// The same hexadecimal appended to `out`; false (and `out` as it was) where that is empty.
bool AppendEncryptedHex(std::string& out, const std::string& plain, const std::string& key,
                        const std::string& iv, Mode mode = Mode::CBC);
// False on bad hex, a wrong key or a padding that does not verify.
bool DecryptFromHex(const std::string& hex, const std::string& key, const std::string& iv, std::string& plain,
                    Mode mode = Mode::CBC);
// Same on raw bytes.
bool EncryptBytes(const std::string& plain, const std::string& key, const std::string& iv,
                  std::string& cipher, Mode mode = Mode::CBC);
bool DecryptBytes(const std::string& cipher, const std::string& key, const std::string& iv,
                  std::string& plain, Mode mode = Mode::CBC);

// AES-256-GCM with a random 96-bit nonce and a 128-bit tag; `aad` is authenticated, not
// encrypted. sealed = nonce + cipher + tag. False on a key that is not 32 bytes or no random bytes.
bool SealGcm(const std::string& plain, const std::string& key, const std::string& aad, std::string& sealed);
// False when the key or the aad differ from the sealing ones or any byte of `sealed` changed.
bool OpenGcm(const std::string& sealed, const std::string& key, const std::string& aad, std::string& plain);

// Loads the cipher library and sets up the log's cipher (AES-128-CBC); false when it cannot be
// loaded. Encrypting does this itself on first use; this lets a thread of its own do it first.
bool Prepare();

std::string ToHexUpper(const std::string& bytes);
void AppendHexUpper(std::string& out, const std::string& bytes);
bool FromHex(const std::string& hex, std::string& bytes);

}  // namespace AesText
