#include "app/KeyringProbe.h"

#include <QThread>

#include "Common/config/SecretStore.h"
#include "platform/keyring/KeyringSecretStore.h"
#include "runtime/ThreadGuard.h"

namespace Quillmead::Vostrel {

KeyringProbe::KeyringProbe() {
    // Without a store (an exception, logged) the secrets go where they go without a keyring.
    m_thread.reset(QThread::create(
        [this] { RunGuarded("KeyringProbe", [this] { m_store = KeyringSecretStore::Create(); }); }));
    m_thread->start();
}

KeyringProbe::~KeyringProbe() {
    if (!m_thread) return;
    // Ends the probe's wait for a keyring that does not answer (every event loop of the thread,
    // also one not entered yet), then joins.
    m_thread->quit();
    m_thread->wait();
}

std::shared_ptr<ISecretStore> KeyringProbe::Take() {
    if (!m_thread) return nullptr;
    m_thread->wait();
    m_thread.reset();
    return std::move(m_store);
}

}  // namespace Quillmead::Vostrel
