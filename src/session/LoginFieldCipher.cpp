#include "session/LoginFieldCipher.h"

#include <mutex>

#include "platform/aes/AesText.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

std::mutex g_keyLock;
std::string g_key = LoginFieldCipher::kDefaultKey;
std::string g_iv = LoginFieldCipher::kDefaultIv;

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard alphabet; blanks and line breaks are skipped, "=" padding is optional.
bool DecodeBase64(const std::string& text, std::string& out) {
    out.clear();
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = Base64Value(c);
        if (v < 0 || padding) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

std::string EncodeBase64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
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
    if (!DecodeBase64(text, hex) || hex.empty()) {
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
    return EncodeBase64(AesText::EncryptToHex(plain, key, iv));
}

std::string DecryptLoginField(const std::string& text) {
    return LoginFieldCipher::Decrypt(text);
}

}  // namespace Quillmead::Vostrel
