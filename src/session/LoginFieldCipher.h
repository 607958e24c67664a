#pragma once
// Decryption of the encrypted fields of the login reply (the call-center password): Base64 of
// the upper-case hexadecimal AES-128-CBC cipher text of the field's UTF-8 bytes.

#include <string>

namespace Quillmead::Vostrel {

class LoginFieldCipher {
public:
    // The service encrypts with these unless [Security] "LoginFieldKey"/"LoginFieldIV" name others.
    static constexpr const char* kDefaultKey = "Qm7tKe3pXr9dHv1s";
    static constexpr const char* kDefaultIv = "Tvbk8rqmwzd2hfgn";

    // Key and IV of 16 characters each; false (and nothing changes) for other lengths.
    static bool SetKey(const std::string& key, const std::string& iv);
    static void ResetKey();

    // Empty input gives an empty text. Bad Base64, bad hex, a wrong key or a padding that does
    // not verify give an empty text and one Error line; ok (when given) tells them apart.
    static std::string Decrypt(const std::string& text, bool* ok = nullptr);
    // The inverse, for tests and the stand-in service.
    static std::string Encrypt(const std::string& plain);
};

// The free function the reply readers call.
std::string DecryptLoginField(const std::string& text);

}  // namespace Quillmead::Vostrel
