#pragma once
// Where the settings keep their secrets (the proxy password, remembered login values): never in
// an INI file. The settings file holds only kSecretMarker in the secret's place; the value lives
// in the store under a key such as "Proxy/Password".

#include <string>

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    // False when there is no value under the key or it cannot be read.
    virtual bool Get(const std::string& key, std::string& value) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    // True also when there was nothing to remove.
    virtual bool Remove(const std::string& key) = 0;
};

// The text a settings file holds where a secret was written.
inline constexpr const char* kSecretMarker = "*secret-store*";
