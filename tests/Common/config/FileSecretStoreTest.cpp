/*
 * Exercises a secret store kept in the Secrets section of an INI file: exact key names, values
 * that open under the right key text alone, and the reading of an earlier value format. OnlyEntry
 * and WriteEntry go behind the store to the raw entry, so a test can place a changed or older
 * value where the store will look for it. State passes between store objects through files on
 * disk, which is why many checks build a new store: it has to find both key and value there. The
 * constructor takes the key text directly, while CreateDefault gets it from the settings or from a
 * key file in the data folder.
 */
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/stat.h>

#include "Common/config/ConfigTestFixture.h"
#include "Common/config/FileSecretStore.h"
#include "platform/aes/AesText.h"
#include "platform/ini/IniFile.h"

namespace {

using namespace configtest;

class FileSecretStoreTest : public ProgramFolderTest {
protected:
    std::string SecretsFile() const { return Path("Config/Secrets.ini").string(); }
    // The one entry of the secrets file (there is one value in these tests).
    std::pair<std::string, std::string> OnlyEntry() const {
        auto values = IniFile(SecretsFile()).ReadSectionValues("Secrets");
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value; the
        // test goes on, so the empty case below must not index the vector.
        EXPECT_EQ(values.size(), 1u);
        return values.empty() ? std::pair<std::string, std::string>{} : values[0];
    }
    void WriteEntry(const std::string& name, const std::string& value) const {
        IniFile ini(SecretsFile());
        ini.WriteString("Secrets", name, value);
        // A failing ASSERT leaves only this helper; the calling test records the failure and
        // continues.
        ASSERT_TRUE(ini.UpdateFile());
    }
};

fs::perms Mode(const fs::path& p) {
    // The mask keeps the set-uid, set-gid and sticky bits as well as the nine access bits, so a
    // comparison with owner read and write fails if another of them is set.
    return fs::status(p).permissions() & fs::perms::all;
}

TEST_F(FileSecretStoreTest, ValuesReadBackOnlyUnderTheSameKey) {
    FileSecretStore store(SecretsFile(), "key one", false);
    ASSERT_TRUE(store.Set("Proxy/Password", "pässwörd"));
    ASSERT_TRUE(store.Set("Login/7001/alice", "A"));
    std::string v;
    ASSERT_TRUE(store.Get("Proxy/Password", v));
    EXPECT_EQ(v, "pässwörd");
    EXPECT_FALSE(store.Get("Proxy/password", v));  // keys are exact, unlike INI names
    // Read tells an absent entry (Missing) from one that is present but does not open (Failed,
    // below); Get answers false for both.
    EXPECT_EQ(store.Read("Proxy/password", v), SecretRead::Missing);

    // Authenticated: no wrong key ever reads a value (unauthenticated CBC let about one in 256
    // through as garbage).
    for (int i = 0; i < 400; ++i) {
        // The key texts run from "key 2" to "key 401", so none equals "key one". At one false read
        // in 256, 400 tries would let about 1.6 through on average.
        FileSecretStore otherKey(SecretsFile(), "key " + std::to_string(i + 2), false);
        ASSERT_EQ(otherKey.Read("Proxy/Password", v), SecretRead::Failed) << i;
    }
    EXPECT_FALSE(FileSecretStore(SecretsFile(), "key two", false).Get("Proxy/Password", v));
    // v held the password after the first Get, so finding it empty shows that a failed read
    // cleared it.
    EXPECT_TRUE(v.empty());

    ::chmod(SecretsFile().c_str(), 0644);
    // The file was just made readable to group and others; a read is enough to bring it back to
    // owner read and write.
    ASSERT_TRUE(store.Get("Login/7001/alice", v));
    EXPECT_EQ(Mode(SecretsFile()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(store.Remove("Login/7001/alice"));
    EXPECT_FALSE(store.Get("Login/7001/alice", v));
    // Removing an entry that is already gone counts as success.
    EXPECT_TRUE(store.Remove("Login/7001/alice"));
}

TEST_F(FileSecretStoreTest, ChangedBytesAndMovedEntriesDoNotRead) {
    FileSecretStore store(SecretsFile(), "key", false);
    ASSERT_TRUE(store.Set("a", "first secret"));
    // These copies outlive the entry, which is removed below and later put back by hand.
    const auto [nameA, sealedA] = OnlyEntry();
    ASSERT_EQ(sealedA.compare(0, 3, "v2:"), 0);
    // Has to go before b is stored, because OnlyEntry expects a single entry.
    ASSERT_TRUE(store.Remove("a"));
    ASSERT_TRUE(store.Set("b", "second secret"));
    const std::string nameB = OnlyEntry().first;

    std::string v;
    // Touches the first character after the "v2:" mark, one in the middle and the last one.
    for (size_t at : {size_t{3}, sealedA.size() / 2, sealedA.size() - 1}) {
        std::string changed = sealedA;
        // A '0' becomes '1' and any other character becomes '0', so the text differs for certain.
        changed[at] = changed[at] == '0' ? '1' : '0';
        WriteEntry(nameA, changed);
        EXPECT_EQ(store.Read("a", v), SecretRead::Failed) << at;
    }
    WriteEntry(nameB, sealedA);  // a's value under b's name
    // The value is intact here, so the failure shows that it is bound to the entry it was sealed
    // for.
    EXPECT_EQ(store.Read("b", v), SecretRead::Failed);
    // Under its own name the unchanged text opens again, so the failures above came from the
    // changes and not from rewriting the entry by hand.
    WriteEntry(nameA, sealedA);
    ASSERT_EQ(store.Read("a", v), SecretRead::Found);
    EXPECT_EQ(v, "first secret");
}

TEST_F(FileSecretStoreTest, TheDefaultKeyIsRandomAndKeptPrivatelyOutsideTheProgramFolder) {
    auto store = FileSecretStore::CreateDefault(false);
    const fs::path keyFile = FileSecretStore::DefaultKeyFileName();
    EXPECT_EQ(keyFile, m_dataHome / "Vostrel/secret-store.key");
    EXPECT_FALSE(fs::exists(keyFile)) << "made at first use, not before";
    ASSERT_TRUE(store->Set("Proxy/Password", "pw-1"));
    ASSERT_TRUE(fs::exists(keyFile));
    EXPECT_FALSE(FileUtil::IsPathInside(m_dir.string(), keyFile.string()));
    EXPECT_EQ(Mode(keyFile), fs::perms::owner_read | fs::perms::owner_write);
    const std::string keyText = ReadBytes(keyFile);
    EXPECT_EQ(keyText.size(), 65u);  // 32 bytes in hex and a line break
    // Leaves out the line break, so the key would be found even in the middle of a line.
    EXPECT_EQ(GlobalFile().find(keyText.substr(0, 64)), std::string::npos);

    std::string v;
    ASSERT_TRUE(FileSecretStore::CreateDefault(false)->Get("Proxy/Password", v)) << "the key is kept";
    EXPECT_EQ(v, "pw-1");
    EXPECT_FALSE(FileSecretStore(SecretsFile(), "Vostrel/SecretStore/5C1D7A9E3B2F4806", false)
                     .Get("Proxy/Password", v))
        << "not the built-in text";

    // Another user's data folder has another key.
    setenv("XDG_DATA_HOME", (m_dataHome / "other").c_str(), 1);
    // The secrets file is the same and holds the entry, so the result is Failed and not Missing.
    EXPECT_EQ(FileSecretStore::CreateDefault(false)->Read("Proxy/Password", v), SecretRead::Failed);
    // Without this the next store would use the other folder and not meet the damaged key file.
    setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);

    // A key file that cannot be read is never replaced: that would lose every value for good.
    WriteBytes(keyFile, "not a key\n");
    EXPECT_FALSE(FileSecretStore::CreateDefault(false)->Set("Proxy/Password", "pw-2"));
    EXPECT_EQ(ReadBytes(keyFile), "not a key\n");
}

TEST_F(FileSecretStoreTest, AKeyInTheSettingsStillWins) {
    WriteBytes(Path("Config/Config.ini"), "[Security]\nSecretStoreKey=site key\n");
    ASSERT_TRUE(FileSecretStore::CreateDefault(false)->Set("k", "value"));
    EXPECT_FALSE(fs::exists(FileSecretStore::DefaultKeyFileName()));
    std::string v;
    // A store given the same text directly opens the value, so the setting serves as the key text
    // itself, with no key file involved.
    ASSERT_TRUE(FileSecretStore(SecretsFile(), "site key", false).Get("k", v));
    EXPECT_EQ(v, "value");
}

// What the earlier format wrote: "<IV hex>:<AES-256-CBC hex>" under the SHA-256 of the key text.
std::string LegacyValue(const std::string& keyText, const std::string& value) {
    unsigned char k[SHA256_DIGEST_LENGTH];
    // The digest is 32 bytes long, which is the key size AES-256 needs, whatever the length of the
    // key text.
    SHA256(reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size(), k);
    unsigned char ivBytes[16];
    RAND_bytes(ivBytes, sizeof ivBytes);
    // The length is passed because random bytes may include zeros, which would otherwise end the
    // string early.
    std::string iv(reinterpret_cast<char*>(ivBytes), 16);
    return AesText::ToHexUpper(iv) + ":" +
           AesText::EncryptToHex(value, std::string(reinterpret_cast<char*>(k), sizeof k), iv);
}

TEST_F(FileSecretStoreTest, EarlierFormatIsReadOnceAndWrittenAgainSealed) {
    const struct {
        const char* setting;  // [Security] SecretStoreKey, "" for none
        const char* legacyKeyText;
    } cases[] = {
        {"", "Vostrel/SecretStore/5C1D7A9E3B2F4806"},
        {"site key", "site key"},
    };
    for (const auto& c : cases) {
        WriteBytes(Path("Config/Config.ini"), std::string("[Security]\nSecretStoreKey=") + c.setting + "\n");
        // The second pass would otherwise start with the entry left by the first.
        fs::remove(SecretsFile());
        // The entry name must not depend on the key text, since the value is read below through a
        // store with another key.
        FileSecretStore(SecretsFile(), "", false).Set("Login/7001/alice", "x");  // learns the entry name
        const std::string name = OnlyEntry().first;
        WriteEntry(name, LegacyValue(c.legacyKeyText, "remembered-ü"));

        std::string v;
        ASSERT_TRUE(FileSecretStore::CreateDefault(false)->Get("Login/7001/alice", v)) << c.setting;
        EXPECT_EQ(v, "remembered-ü");
        EXPECT_EQ(OnlyEntry().second.compare(0, 3, "v2:"), 0) << "rewritten at once";
        // The entry is sealed by now, so this read takes the current path and not the one for the
        // earlier format.
        ASSERT_TRUE(FileSecretStore::CreateDefault(false)->Get("Login/7001/alice", v));
        EXPECT_EQ(v, "remembered-ü");
    }
}

}  // namespace
