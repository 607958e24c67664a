// The keyring's probe on its own thread: the store it hands over works on the main thread, it is
// handed over once, and a probe never taken ends and is joined.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Common/config/ConfigTestFixture.h"
#include "Common/config/SecretStore.h"
#include "ProgramTestApp.h"
#include "app/KeyringProbe.h"

namespace Quillmead::Vostrel {
namespace {

// The session bus points nowhere for the test's time, so the probe's answer is the same on every
// machine (the encrypted file store).
class NoSessionBus {
public:
    NoSessionBus() {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) m_old = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vostrel-probe-bus", 1);
    }
    ~NoSessionBus() {
        if (m_old)
            setenv("DBUS_SESSION_BUS_ADDRESS", m_old->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::optional<std::string> m_old;
};

TEST(KeyringProbe, TakenOnTheMainThreadItsStoreKeepsASecretAndIsHandedOverOnce) {
    ProgramTestApp();
    configtest::ProgramFolderScope folder;
    NoSessionBus bus;
    KeyringProbe probe;
    const std::shared_ptr<ISecretStore> store = probe.Take();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(probe.Take(), nullptr);
    ASSERT_TRUE(store->Set("probe-test", "s3cret"));
    std::string value;
    EXPECT_EQ(store->Read("probe-test", value), SecretRead::Found);
    EXPECT_EQ(value, "s3cret");
}

// A thread still running when its object goes ends the process; the test's time-out guards a hang.
TEST(KeyringProbe, NeverTakenItEndsAndIsJoined) {
    ProgramTestApp();
    configtest::ProgramFolderScope folder;
    NoSessionBus bus;
    { KeyringProbe leftAlone; }
    KeyringProbe next;
    EXPECT_NE(next.Take(), nullptr) << "a later probe starts and answers as before";
}

}  // namespace
}  // namespace Quillmead::Vostrel
