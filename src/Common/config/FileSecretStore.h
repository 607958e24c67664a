#pragma once
// Secrets in a file only the user can read (mode 0600), for machines without a keyring service.
// Each value is AES-256-CBC encrypted under a key derived from a setting, with its own random IV;
// entry names are hashes of the secret keys, so the file does not even show which accounts have
// remembered values. The first use writes one Warn line saying that no keyring is in use.

#include <memory>
#include <mutex>
#include <string>

#include "Common/config/SecretStore.h"

class FileSecretStore : public ISecretStore {
public:
    FileSecretStore(std::string fileName, const std::string& keyText, bool warnNoKeyring = true);

    // <program folder>/Config/Secrets.ini under the configured key.
    static std::shared_ptr<FileSecretStore> CreateDefault(bool warnNoKeyring = true);
    static std::string DefaultFileName();
    // [Security] "SecretStoreKey" of Config/Config.ini; a built-in text when absent.
    static std::string ConfiguredKey();

    bool Get(const std::string& key, std::string& value) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

    const std::string& GetFileName() const { return m_fileName; }

private:
    void WarnOnce();

    std::mutex m_lock;
    std::string m_fileName;
    std::string m_key;  // 32 bytes
    bool m_warn;
    bool m_warned = false;
};
