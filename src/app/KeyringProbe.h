#pragma once
// The desktop keyring's probe on a thread of its own, started once the application exists: the
// probe mostly waits for the keyring service (its library loaded, a bus round trip, or a time-out
// where none answers), and the start-up goes on meanwhile. Take() joins it before the first
// secret is read. A probe never taken is told to stop waiting and joined when it goes, on every
// way out of the start-up.

#include <memory>

class ISecretStore;
class QThread;

namespace Quillmead::Vostrel {

class KeyringProbe {
public:
    // Needs the application object; the probe starts at once.
    KeyringProbe();
    ~KeyringProbe();
    KeyringProbe(const KeyringProbe&) = delete;
    KeyringProbe& operator=(const KeyringProbe&) = delete;

    // Waits for the probe's end: the keyring when it answered, else the encrypted file store.
    // Once only; later calls return null.
    std::shared_ptr<ISecretStore> Take();

private:
    std::shared_ptr<ISecretStore> m_store;
    std::unique_ptr<QThread> m_thread;
};

}  // namespace Quillmead::Vostrel
