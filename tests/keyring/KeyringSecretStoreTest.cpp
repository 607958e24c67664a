/*
 * Checks the secret store on both of its paths: with a desktop keyring, and with the encrypted
 * file used when there is none. An environment variable chooses, and the bus address is settled
 * before any test runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Common/config/ConfigTestFixture.h"
#include "Common/config/FileSecretStore.h"
#include "platform/keyring/KeyringSecretStore.h"
#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace {

// Unless a real keyring is asked for, the session bus points nowhere, so the fallback path runs
// the same on every machine.
bool RealKeyring() {
    // Only the exact value 1 counts; unset or anything else means no real keyring.
    const char* v = std::getenv("VOSTREL_TEST_REAL_KEYRING");
    return v && std::string(v) == "1";
}

// Runs during static initialization, before main and so before the application object exists. The
// last argument of setenv replaces an address the session already has.
const bool g_busSetUp = [] {
    if (!RealKeyring()) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vostrel-test-bus", 1);
    return true;
}();

QCoreApplication& App() {
    // Static because QCoreApplication keeps referring to argc and argv as long as it lives.
    static int argc = 1;
    static char name[] = "test_keyring";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

class KeyringTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
    configtest::ProgramFolderScope folder;
    // Refers into folder, so it has to be declared after it.
    const fs::path& m_dir = folder.dir;
};

TEST_F(KeyringTest, ProbeAnswersOnceAndKeepsItsAnswer) {
    KeyringSecretStore store("VostrelTest", 3000);
    const bool available = store.IsAvailable();
    EXPECT_EQ(store.IsAvailable(), available);  // asked once, kept
    if (!RealKeyring()) {
        EXPECT_FALSE(available);
    }
}

TEST_F(KeyringTest, WithoutAKeyringSecretsGoToTheEncryptedFile) {
    if (RealKeyring()) GTEST_SKIP() << "a keyring is in use";
    auto store = KeyringSecretStore::Create("VostrelTest", 3000);
    auto* file = dynamic_cast<FileSecretStore*>(store.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetFileName(), (m_dir / "Config/Secrets.ini").string());

    AppConfig::SetSecretStore(store);
    ProxyConfig* proxy = AppConfig::GetProxyConfig();
    proxy->Password = "kr-pass-123";
    ASSERT_TRUE(proxy->SaveConfig());
    // The password may appear in plain text in neither file.
    EXPECT_EQ(configtest::ReadBytes(m_dir / "Config/Config.ini").find("kr-pass-123"), std::string::npos);
    EXPECT_EQ(configtest::ReadBytes(m_dir / "Config/Secrets.ini").find("kr-pass-123"), std::string::npos);

    // Drops the settings in memory, so the password below has to come back from the file.
    AppConfig::ResetForTest();
    AppConfig::SetSecretStore(KeyringSecretStore::Create("VostrelTest", 3000));
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "kr-pass-123");
}

TEST_F(KeyringTest, KeyringRoundTrip) {
    KeyringSecretStore store("VostrelTest", 5000);
    if (!store.IsAvailable()) GTEST_SKIP() << "no keyring service";
    // The process id keeps runs side by side from sharing an entry.
    std::string key = "test/" + std::to_string(::getpid());
    ASSERT_TRUE(store.Set(key, "värde"));
    std::string v;
    ASSERT_TRUE(store.Get(key, v));
    EXPECT_EQ(v, "värde");
    EXPECT_TRUE(store.Remove(key));
    EXPECT_FALSE(store.Get(key, v));
}

}  // namespace
