#pragma once
// The service's side of the sign-in proof: the stored password hash of an account and the
// salted hash code that a login request must carry for it.

#include <string>

namespace testservice {

class LoginHash {
public:
    // Percent-encoding of the UTF-8 bytes as the client does it: letters, digits and
    // ! $ ' ( ) * - . @ _ stay, a blank becomes "+", every other byte "%XX" (upper case).
    static std::string UrlEncode(const std::string& text);
    // UrlEncode, then "(" -> "%28" and "@" -> "%40".
    static std::string Encode2UrlParamValue(const std::string& text);
    // Percent-decoding of a query value; "+" is a blank; broken escapes stay as they are.
    static std::string UrlDecode(const std::string& text);

    static std::string Sha256Hex(const std::string& bytes);
    static std::string Sha1(const std::string& bytes);  // 20 raw bytes
    static std::string Md5Hex(const std::string& bytes);
    static std::string Base64(const std::string& bytes);
    // Lower-cases letters of every script the C.UTF-8 locale knows (ASCII when it is missing).
    static std::string Lower(const std::string& utf8);

    // The 88-character password hash the client sends in place of the password:
    // Base64(hex SHA-256(Base64(SHA-1(password)) + lower(company) + lower(account))).
    static std::string PasswordHash(const std::string& password, const std::string& company,
                                    const std::string& account);
    // The login request's "hashcode": Base64(hex SHA-256(Encode2UrlParamValue(company + account
    // + passwordHash + timestamp + salt))). The timestamp is the request's decimal text.
    static std::string HashCode(const std::string& company, const std::string& account,
                                const std::string& passwordHash, const std::string& timestamp,
                                const std::string& salt);
    // An encrypted field of the login reply (the call-center password): Base64 of the upper-case
    // hex of AES-128-CBC (PKCS#7) of the UTF-8 bytes, under the service's field key and IV.
    static std::string EncryptLoginField(const std::string& plain);
};

}  // namespace testservice
