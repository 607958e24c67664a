#include "session/LoginFieldCipher.h"

#include <mutex>

#include "Common/EncodingUtil.h"
#include "platform/aes/AesText.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

std::mutex g_keyLock;
std::string g_key = LoginFieldCipher::kDefaultKey;
std::string g_iv = LoginFieldCipher::kDefaultIv;

// The service's fields may come wrapped over lines or without their "=" padding: blanks are
// dropped and the padding is put back before the shared (strict) decoder reads them.
bool DecodeField(const std::string& text, std::string& out) {
    std::string base64;
    base64.reserve(text.size() + 2);
    for (char c : text) {
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') base64 += c;
    }
    while (!base64.empty() && base64.back() == '=') base64.pop_back();
    if (base64.size() % 4 != 0) base64.append(4 - base64.size() % 4, '=');
    return Base64Decode(base64, out);
}

void CurrentKey(std::string& key, std::string& iv) {
    std::lock_guard<std::mutex> lock(g_keyLock);
    key = g_key;
    iv = g_iv;
}

}  // namespace

bool LoginFieldCipher::SetKey(const std::string& key, const std::string& iv) {
    if (key.size() != 16 || iv.size() != 16) {
        LOG_ERROR(VPOS, "abnormal return: login field key and IV must have 16 characters each");
        return false;
    }
    std::lock_guard<std::mutex> lock(g_keyLock);
    g_key = key;
    g_iv = iv;
    return true;
}

void LoginFieldCipher::ResetKey() {
    std::lock_guard<std::mutex> lock(g_keyLock);
    g_key = kDefaultKey;
    g_iv = kDefaultIv;
}

std::string LoginFieldCipher::Decrypt(const std::string& text, bool* ok) {
    if (ok) *ok = true;
    if (text.empty()) return "";
    std::string key, iv;
    CurrentKey(key, iv);
    std::string hex, plain;
    const char* failure = nullptr;
    if (!DecodeField(text, hex) || hex.empty()) {
        failure = "the field is no Base64 text";
    } else if (!AesText::DecryptFromHex(hex, key, iv, plain)) {
        failure = "the field does not decrypt (hex, key or padding)";
    }
    if (failure) {
        if (ok) *ok = false;
        // Only the length: the field is a secret even when it is malformed.
        LOG_ERROR("DecryptionByAES error:", std::string(failure) + ", length " + std::to_string(text.size()));
        return "";
    }
    if (plain.compare(0, 3, "\xEF\xBB\xBF") == 0) plain.erase(0, 3);
    return plain;
}

std::string LoginFieldCipher::Encrypt(const std::string& plain) {
    std::string key, iv;
    CurrentKey(key, iv);
    return Base64Encode(AesText::EncryptToHex(plain, key, iv));
}

std::string DecryptLoginField(const std::string& text) {
    return LoginFieldCipher::Decrypt(text);
}

}  // namespace Quillmead::Vostrel
