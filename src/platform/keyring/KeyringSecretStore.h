#pragma once
// Secrets in the desktop keyring (Secret Service or KWallet through QtKeychain). Each operation
// runs the keychain job to its end in a local event loop, so callers see a plain synchronous
// store; a job that does not finish within the time-out counts as failed. Needs a
// QCoreApplication. The settings call it only while they hold no lock, since the local event loop
// runs whatever else is queued for the thread. Where no keyring service answers (headless machines, CI),
// Create() hands out the encrypted file store instead.

#include <memory>
#include <string>

#include "Common/config/SecretStore.h"

class KeyringSecretStore : public ISecretStore {
public:
    explicit KeyringSecretStore(std::string service = "Vostrel", int timeoutMs = 5000);

    // True when the keyring answered a read of a probe entry (found or not found). Asked once;
    // the answer is kept.
    bool IsAvailable();
    // False when built without QtKeychain.
    static bool IsCompiledWithKeychain();

    SecretRead Read(const std::string& key, std::string& value) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

    // The keyring when it answers, else FileSecretStore::CreateDefault() (which logs one Warn
    // line when first used).
    static std::shared_ptr<ISecretStore> Create(const std::string& service = "Vostrel", int timeoutMs = 5000);

private:
    std::string m_service;
    int m_timeoutMs;
    int m_available = -1;  // -1 not asked yet
};
