#pragma once
// Secrets in a file only the user can read (mode 0600), for machines without a keyring service.
// Each value is sealed with AES-256-GCM under the store's key, bound to its entry, so a wrong key
// or a changed byte is found out and never read as a value. Entry names are hashes of the secret
// keys, so the file does not even show which accounts have remembered values. The first use
// writes one Warn line saying that no keyring is in use.
//
// The key is a random one, made at first use and kept (mode 0600) in the user's own data folder,
// outside the program folder; [Security] "SecretStoreKey" of Config/Config.ini, when set, gives
// the key instead. Values of the earlier CBC format are read once with that format's key and
// written again in the sealed form.

#include <memory>
#include <mutex>
#include <string>

#include "Common/config/SecretStore.h"

class FileSecretStore : public ISecretStore {
public:
    // The key is the SHA-256 of `keyText`.
    FileSecretStore(std::string fileName, const std::string& keyText, bool warnNoKeyring = true);
    // The key is the random one kept in `keyFile`, made at first use.
    static std::shared_ptr<FileSecretStore> WithKeyFile(std::string fileName, std::string keyFile,
                                                        bool warnNoKeyring = true);

    // <program folder>/Config/Secrets.ini under the configured key, else under the key file.
    static std::shared_ptr<FileSecretStore> CreateDefault(bool warnNoKeyring = true);
    static std::string DefaultFileName();
    // $XDG_DATA_HOME/Vostrel/secret-store.key ($HOME/.local/share when the variable is unset).
    static std::string DefaultKeyFileName();
    // [Security] "SecretStoreKey" of Config/Config.ini; "" when unset.
    static std::string ConfiguredKey();

    SecretRead Read(const std::string& key, std::string& value) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

    const std::string& GetFileName() const { return m_fileName; }

private:
    FileSecretStore(std::string fileName, bool warnNoKeyring);
    void WarnOnce();
    // With m_lock held. False (and one Error line) when the key file cannot be read or made.
    bool LoadKey(bool create);
    bool WriteEntry(const std::string& key, const std::string& value);

    std::mutex m_lock;
    std::string m_fileName;
    std::string m_keyFile;    // empty: m_key was given
    std::string m_key;        // 32 bytes once known
    std::string m_legacyKey;  // the earlier format's key; the built-in one's, once first needed
    bool m_warn;
    bool m_warned = false;
    bool m_keyFileBroken = false;
};
