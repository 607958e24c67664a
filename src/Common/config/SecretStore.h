#pragma once
// Where the settings keep their secrets (the proxy password, remembered login values): never in
// an INI file. The settings file holds only kSecretMarker in the secret's place; the value lives
// in the store under a key such as "Proxy/Password".

#include <string>

enum class SecretRead {
    Found,
    Missing,  // the store answered: there is no value under the key
    Failed,   // the store could not answer (locked, timed out, key file unreadable, damaged value)
};

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    // `value` is set only when the result is Found.
    virtual SecretRead Read(const std::string& key, std::string& value) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    // True also when there was nothing to remove.
    virtual bool Remove(const std::string& key) = 0;

    // False, with `value` emptied, when there is no value under the key or it cannot be read.
    bool Get(const std::string& key, std::string& value) {
        if (Read(key, value) == SecretRead::Found) return true;
        value.clear();
        return false;
    }
};

// The text a settings file holds where a secret was written.
inline constexpr const char* kSecretMarker = "*secret-store*";
