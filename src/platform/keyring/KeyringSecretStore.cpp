/*
 * Turns asynchronous QtKeychain jobs into blocking calls: a store method configures a job, hands
 * it to RunJob, then reads the job's error and deletes it. RunJob's result decides ownership:
 * after true the job belongs to the caller, after false the caller must not touch it again. Create
 * probes through IsAvailable and picks the file store when the probe fails, which is also the
 * outcome in a build without QtKeychain.
 */
#include "platform/keyring/KeyringSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include "Common/config/FileSecretStore.h"
#include "runtime/Loger.h"

#if __has_include(<qt6keychain/keychain.h>)
#include <qt6keychain/keychain.h>
#define VOSTREL_HAVE_KEYCHAIN 1
#else
#define VOSTREL_HAVE_KEYCHAIN 0
#endif

namespace {

#if VOSTREL_HAVE_KEYCHAIN
// Runs the job to its end; false on time-out (the job then deletes itself when it ends).
bool RunJob(QKeychain::Job* job, int timeoutMs) {
    if (!QCoreApplication::instance()) {
        LOG_WARN(VPOS, "abnormal return: no QCoreApplication for the keyring");
        delete job;
        return false;
    }
    // QtKeychain jobs delete themselves after finishing by default; the caller still has to read
    // the error and the data, so that is switched off here.
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    // With the loop as context object the connection ends when the loop is destroyed, so a job
    // finishing after a time-out cannot run this lambda on dead locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    timer.start(timeoutMs);
    // A job may finish inside start(); quit() before exec() has no effect, so entering the loop
    // then would wait out the whole time-out.
    if (!finished) loop.exec();
    if (!finished) {
        LOG_WARN(VPOS, "the keyring did not answer within " + std::to_string(timeoutMs) + " ms");
        // The job is still running and nobody waits for it, so ownership goes back to the job
        // itself.
        job->setAutoDelete(true);
        return false;
    }
    return true;
}
#endif

}  // namespace

KeyringSecretStore::KeyringSecretStore(std::string service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs) {}

bool KeyringSecretStore::IsCompiledWithKeychain() {
    return VOSTREL_HAVE_KEYCHAIN != 0;
}

bool KeyringSecretStore::IsAvailable() {
    if (m_available >= 0) return m_available == 1;
    // Set before the probe, so a time-out leaves the answer at "no", and a nested call from the
    // event loop returns false instead of starting a second probe.
    m_available = 0;
#if VOSTREL_HAVE_KEYCHAIN
    auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(m_service));
    job->setInsecureFallback(false);  // never the clear-text settings file
    job->setKey(QStringLiteral("vostrel-keyring-probe"));
    if (RunJob(job, m_timeoutMs)) {
        QKeychain::Error e = job->error();
        // A missing probe entry still proves that a service answered; other errors count as no
        // keyring.
        m_available = (e == QKeychain::NoError || e == QKeychain::EntryNotFound) ? 1 : 0;
        if (!m_available) LOG_INFO(VPOS, "no keyring service: " + job->errorString().toStdString());
        delete job;
    }
#endif
    return m_available == 1;
}

// Writes to value only on Found. Missing means the keyring answered that there is no such entry,
// while Failed covers time-outs and other errors, so nothing can be concluded about the entry.
SecretRead KeyringSecretStore::Read(const std::string& key, std::string& value) {
#if VOSTREL_HAVE_KEYCHAIN
    auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(m_service));
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    if (!RunJob(job, m_timeoutMs)) return SecretRead::Failed;
    SecretRead result = SecretRead::Failed;
    if (job->error() == QKeychain::NoError) {
        value = job->textData().toStdString();
        result = SecretRead::Found;
    } else if (job->error() == QKeychain::EntryNotFound) {
        result = SecretRead::Missing;
    } else {
        LOG_WARN(VPOS, "abnormal return: keyring read failed: " + job->errorString().toStdString());
    }
    delete job;
    return result;
#else
    (void)key;
    (void)value;
    return SecretRead::Failed;
#endif
}

bool KeyringSecretStore::Set(const std::string& key, const std::string& value) {
#if VOSTREL_HAVE_KEYCHAIN
    auto* job = new QKeychain::WritePasswordJob(QString::fromStdString(m_service));
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    if (!RunJob(job, m_timeoutMs)) return false;
    bool ok = job->error() == QKeychain::NoError;
    if (!ok) LOG_WARN(VPOS, "abnormal return: keyring write failed: " + job->errorString().toStdString());
    delete job;
    return ok;
#else
    (void)key;
    (void)value;
    return false;
#endif
}

bool KeyringSecretStore::Remove(const std::string& key) {
#if VOSTREL_HAVE_KEYCHAIN
    auto* job = new QKeychain::DeletePasswordJob(QString::fromStdString(m_service));
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    if (!RunJob(job, m_timeoutMs)) return false;
    // Removing an entry that does not exist counts as success, so Remove can be repeated.
    bool ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    if (!ok) LOG_WARN(VPOS, "abnormal return: keyring delete failed: " + job->errorString().toStdString());
    delete job;
    return ok;
#else
    (void)key;
    return true;
#endif
}

// The probe can hold the caller for up to timeoutMs, 5000 ms by default, before the file store is
// chosen.
std::shared_ptr<ISecretStore> KeyringSecretStore::Create(const std::string& service, int timeoutMs) {
    auto keyring = std::make_shared<KeyringSecretStore>(service, timeoutMs);
    if (keyring->IsAvailable()) {
        LOG_INFO(VPOS, "secrets are kept in the desktop keyring");
        return keyring;
    }
    return FileSecretStore::CreateDefault(true);
}
