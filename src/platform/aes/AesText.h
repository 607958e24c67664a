#pragma once
// AES text layer: CBC mode with PKCS#7 padding, cipher text as upper-case hexadecimal.
// The key length picks the variant: 16, 24 or 32 bytes for AES-128, -192 or -256.

#include <string>

namespace AesText {

enum class Mode { CBC, ECB };

// Empty result when the key or IV has a wrong length.
std::string EncryptToHex(const std::string& plain, const std::string& key, const std::string& iv,
                         Mode mode = Mode::CBC);
// False on bad hex, a wrong key or a padding that does not verify.
bool DecryptFromHex(const std::string& hex, const std::string& key, const std::string& iv, std::string& plain,
                    Mode mode = Mode::CBC);
// Same on raw bytes.
bool EncryptBytes(const std::string& plain, const std::string& key, const std::string& iv,
                  std::string& cipher, Mode mode = Mode::CBC);
bool DecryptBytes(const std::string& cipher, const std::string& key, const std::string& iv,
                  std::string& plain, Mode mode = Mode::CBC);

std::string ToHexUpper(const std::string& bytes);
bool FromHex(const std::string& hex, std::string& bytes);

}  // namespace AesText
