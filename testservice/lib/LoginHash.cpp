#include "LoginHash.h"

#include <locale.h>
#include <openssl/evp.h>

#include <clocale>
#include <cwctype>
#include <vector>

namespace testservice {

namespace {

std::string Digest(const EVP_MD* md, const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) != 1) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string Hex(const std::string& raw) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(raw.size() * 2);
    for (unsigned char c : raw) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0F];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one UTF-8 sequence at pos; a byte that starts no valid sequence comes back as itself.
char32_t NextCodePoint(const std::string& s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        extra = 1;
        cp = lead & 0x1F;
    }
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return lead;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return lead;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

locale_t Utf8Locale() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

std::string LoginHash::UrlEncode(const std::string& text) {
    static const std::string kKept = "!$'()*-._@";
    static const char* kDigits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum || kKept.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 0x0F];
        }
    }
    return out;
}

std::string LoginHash::Encode2UrlParamValue(const std::string& text) {
    std::string out;
    for (char c : UrlEncode(text)) {
        if (c == '(') {
            out += "%28";
        } else if (c == '@') {
            out += "%40";
        } else {
            out += c;
        }
    }
    return out;
}

std::string LoginHash::UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string LoginHash::Sha256Hex(const std::string& bytes) {
    return Hex(Digest(EVP_sha256(), bytes));
}

std::string LoginHash::Sha1(const std::string& bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string LoginHash::Md5Hex(const std::string& bytes) {
    return Hex(Digest(EVP_md5(), bytes));
}

std::string LoginHash::Base64(const std::string& bytes) {
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int len = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), len > 0 ? static_cast<size_t>(len) : 0);
}

std::string LoginHash::Lower(const std::string& utf8) {
    const locale_t loc = Utf8Locale();
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        char32_t cp = NextCodePoint(utf8, pos);
        if (pos == start + 1 && static_cast<unsigned char>(utf8[start]) >= 0x80) {
            out += utf8[start];  // not UTF-8: keep the byte as it is
            continue;
        }
        if (cp < 0x80) {
            if (cp >= 'A' && cp <= 'Z') {
                cp = cp - 'A' + 'a';
            }
        } else if (loc != static_cast<locale_t>(0)) {
            cp = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), loc));
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string LoginHash::PasswordHash(const std::string& password, const std::string& company,
                                    const std::string& account) {
    const std::string s1 = Base64(Sha1(password));
    return Base64(Sha256Hex(s1 + Lower(company) + Lower(account)));
}

std::string LoginHash::HashCode(const std::string& company, const std::string& account,
                                const std::string& passwordHash, const std::string& timestamp,
                                const std::string& salt) {
    return Base64(Sha256Hex(Encode2UrlParamValue(company + account + passwordHash + timestamp + salt)));
}

std::string LoginHash::EncryptLoginField(const std::string& plain) {
    static const unsigned char key[] = "Qm7tKe3pXr9dHv1s";
    static const unsigned char iv[] = "Tvbk8rqmwzd2hfgn";
    std::vector<unsigned char> cipher(plain.size() + 32);
    int n1 = 0, n2 = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv) == 1 &&
        EVP_EncryptUpdate(ctx, cipher.data(), &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx, cipher.data() + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return "";
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < n1 + n2; ++i) {
        hex += digits[cipher[i] >> 4];
        hex += digits[cipher[i] & 15];
    }
    return Base64(hex);
}

}  // namespace testservice
