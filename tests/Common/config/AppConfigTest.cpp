/*
 * Exercises the settings classes through real files: tests put bytes into ini files of a temporary
 * program folder, drive AppConfig, then read the outcome with a separate IniFile or as raw bytes.
 * Section objects belong to one singleton, so a test that plants a file first calls
 * AppConfigTestAccess::Reset(), after which the next getter loads it. That reset deletes the old
 * sections and drops the secret store, so section pointers must be fetched again and an injected
 * store set again. ProbingStore wraps a real store to simulate failing reads and to detect calls
 * made under the settings lock, while FilesReplacedBy counts how often a save renames a file into
 * place.
 */
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/ConfigTestFixture.h"
#include "Common/config/FileSecretStore.h"
#include "platform/ini/IniFile.h"

namespace {

using namespace configtest;

class AppConfigTest : public ProgramFolderTest {};

// Forwards to the file store. Its reads can be made to fail as a keyring that does not answer
// does, and each call notes whether another thread could take the settings lock meanwhile (a
// keyring call runs a nested event loop: it must never run under that lock).
class ProbingStore : public ISecretStore {
public:
    explicit ProbingStore(std::shared_ptr<ISecretStore> inner) : m_inner(std::move(inner)) {}
    // The probe runs before the failure is decided, so a read that is made to fail still counts as
    // a call and is still checked for the lock.
    SecretRead Read(const std::string& key, std::string& value) override {
        Probe();
        return failReads ? SecretRead::Failed : m_inner->Read(key, value);
    }
    // Writes and removals reach the inner store even while failReads is set. A save that mistook
    // an unreadable secret for a cleared one would therefore really delete it, and a later reload
    // would show the loss.
    bool Set(const std::string& key, const std::string& value) override {
        Probe();
        return m_inner->Set(key, value);
    }
    bool Remove(const std::string& key) override {
        Probe();
        return m_inner->Remove(key);
    }

    std::atomic<bool> failReads{false};
    std::atomic<int> calls{0};
    std::atomic<int> callsUnderLock{0};

private:
    // Finds out whether the settings lock is held at the moment of a store call. The result is
    // meaningful only while no other thread uses the settings, because a lock held by anyone
    // counts as "under lock".
    void Probe() {
        ++calls;
        bool free = false;
        // The attempt needs a thread of its own: if the caller held the lock, its own try_lock
        // would succeed on a recursive mutex and be undefined on a plain one. Joining at once
        // makes it correct to read the plain bool afterwards.
        std::thread([&] {
            if (TBaseConfig::FileLock().try_lock()) {
                free = true;
                TBaseConfig::FileLock().unlock();
            }
        }).join();
        if (!free) ++callsUnderLock;
    }
    std::shared_ptr<ISecretStore> m_inner;
};

TEST_F(AppConfigTest, OperatorFilesAreNamedFromCompanyAndAccount) {
    std::string suffix = AppConfig::MakeAccountSuffix("70012345", "alice");
    EXPECT_EQ(suffix, "70012345_alice");
    EXPECT_EQ(TBaseConfig::MakeConfigFileName(suffix), (m_dir / "Config/Config70012345_alice.ini").string());
    EXPECT_EQ(AppConfig::GetGeneralConfig()->GetConfigFileName(), (m_dir / "Config/Config.ini").string());

    // An empty suffix is accepted because it names the global Config.ini. Path separators of
    // either kind and line breaks are refused, while dots, @ and non-ASCII letters pass.
    struct Case {
        const char* suffix;
        bool safe;
    };
    const Case cases[] = {{"", true},           {"70012345_alice", true}, {"7001_张三", true},
                          {"a_b.c@d", true},    {"../etc_x", false},      {"7001_a/b", false},
                          {"7001_a\\b", false}, {"7001_a\nb", false}};
    for (const auto& c : cases) EXPECT_EQ(TBaseConfig::IsSafeFileSuffix(c.suffix), c.safe) << c.suffix;
}

TEST_F(AppConfigTest, EveryAccountHasAFileOfItsOwn) {
    struct Case {
        const char* company;
        const char* account;
        const char* suffix;
    };
    // The underscore joins company and account, so one inside a part is written %5F, and a percent
    // sign %25. Without this a_b/c and a/b_c would both give a_b_c. Escaping the percent sign
    // matters too: a company literally named a%5Fb becomes a%255Fb and cannot meet the escaped
    // form of a_b.
    const Case cases[] = {
        {"a_b", "c", "a%5Fb_c"},     {"a", "b_c", "a_b%5Fc"},       {"a%5Fb", "c", "a%255Fb_c"},
        {"a", "b%5Fc", "a_b%255Fc"}, {"7001", "张三", "7001_张三"}, {"a_", "_b", "a%5F_%5Fb"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        EXPECT_EQ(AppConfig::MakeAccountSuffix(c.company, c.account), c.suffix)
            << c.company << "/" << c.account;
        // insert reports false for a suffix already seen, so two rows sharing one name fail here
        // even if each matches its expected text.
        EXPECT_TRUE(seen.insert(c.suffix).second) << c.suffix;
    }
    // Two accounts whose parts joined to one name keep their settings apart.
    for (const auto& [company, account, seconds] : {std::tuple{"a_b", "c", 11}, std::tuple{"a", "b_c", 22}}) {
        ASSERT_TRUE(AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix(company, account)));
        AppConfig::GetGeneralConfig()->OperatorSessionTime = seconds;
        AppConfig::SaveAllConfig();
    }
    // Reading starts only after both accounts were saved. If they shared a file, the first would
    // now show 22 instead of its 11.
    for (const auto& [company, account, seconds] : {std::tuple{"a_b", "c", 11}, std::tuple{"a", "b_c", 22}}) {
        ASSERT_TRUE(AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix(company, account)));
        EXPECT_EQ(AppConfig::GetGeneralConfig()->OperatorSessionTime, seconds) << company << "/" << account;
    }
}

TEST_F(AppConfigTest, AFileOfTheOlderNameIsReadByTheAccountItBelongsTo) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    // Puts the folder back to the state before a first login under the new naming. Going back to
    // the global file comes first because a switch saves the sections being left; after the
    // removals it could create the new-name file again. Removing a file that does not exist is no
    // error.
    auto writeOld = [&] {
        AppConfig::LoadAllConfig("");
        fs::remove(m_dir / "Config/Configa%5Fb_c.ini");
        fs::remove(m_dir / "Config/Configa_b%5Fc.ini");
        WriteBytes(m_dir / "Config/Configa_b_c.ini", "[General]\nOperatorSessionTime=33\n");
    };
    // Only a_b/c is remembered: the file is its, and moves to its new name.
    writeOld();
    // The list of remembered accounts decides who owns an old file, so it is set before
    // OpenAccountSuffix is called. Each entry is a company with its pairs of account and
    // remembered value; an empty value still counts as a remembered account.
    login->Corps = {{"a_b", {{"c", ""}}}};
    ASSERT_TRUE(AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix("a_b", "c")));
    EXPECT_EQ(AppConfig::GetGeneralConfig()->OperatorSessionTime, 33);
    EXPECT_FALSE(fs::exists(m_dir / "Config/Configa_b_c.ini"));
    EXPECT_TRUE(fs::exists(m_dir / "Config/Configa%5Fb_c.ini"));
    // Both are remembered: it could be either's, so neither takes it.
    writeOld();
    login->Corps = {{"a_b", {{"c", ""}}}, {"a", {{"b_c", ""}}}};
    for (const auto& [company, account] : {std::pair{"a_b", "c"}, std::pair{"a", "b_c"}}) {
        ASSERT_TRUE(AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix(company, account)));
        // Any value but 33 will do: what matters is that the old file's value was not taken over.
        EXPECT_NE(AppConfig::GetGeneralConfig()->OperatorSessionTime, 33) << company << "/" << account;
    }
    EXPECT_TRUE(fs::exists(m_dir / "Config/Configa_b_c.ini"));
    // A plain pair keeps the name it had.
    WriteBytes(m_dir / "Config/Config7001_alice.ini", "[General]\nOperatorSessionTime=44\n");
    // This account is not in the remembered list, yet its file is read: with nothing to escape,
    // the old and new names are both 7001_alice, so no ownership question arises.
    ASSERT_TRUE(AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix("7001", "alice")));
    EXPECT_EQ(AppConfig::GetGeneralConfig()->OperatorSessionTime, 44);
}

TEST_F(AppConfigTest, LoadAllConfigSwitchesOnlyThePerOperatorSections) {
    // The pointer stays valid over the switches below, since LoadAllConfig refills the same
    // section object and changes its file suffix. Only a reset replaces the object.
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->WaitForCnt = 10;  // a pre-login value, saved to Config.ini by the switch
    AppConfig::GetServerConfig()->VostrelUrls = {"https://a.example"};

    ASSERT_TRUE(AppConfig::LoadAllConfig("7001_alice"));
    EXPECT_EQ(general->GetFileSuffix(), "7001_alice");
    EXPECT_EQ(AppConfig::GetAiAssistantConfig()->GetFileSuffix(), "7001_alice");
    EXPECT_EQ(AppConfig::GetServerConfig()->GetFileSuffix(), "");
    EXPECT_EQ(AppConfig::GetLoginConfig()->GetFileSuffix(), "");
    EXPECT_EQ(general->WaitForCnt, 5);  // the operator's file does not exist yet: defaults
    // Reading through a fresh IniFile shows what is on disk. The 10 was never saved explicitly, so
    // it can only have come from the switch.
    EXPECT_EQ(IniFile(Path("Config/Config.ini").string()).ReadInteger("General", "WaitForCnt", 0), 10);

    general->WaitForCnt = 15;
    AppConfig::SaveAllConfig();
    ASSERT_TRUE(AppConfig::LoadAllConfig(""));
    EXPECT_EQ(general->WaitForCnt, 10);
    ASSERT_TRUE(AppConfig::LoadAllConfig("7001_alice"));
    EXPECT_EQ(general->WaitForCnt, 15);
    // Only the global file got the server list.
    EXPECT_FALSE(IniFile(Path("Config/Config7001_alice.ini").string()).SectionExists("Server"));

    // A refused suffix must change nothing: the operator loaded before stays current, so later
    // saves still go to that operator's file.
    EXPECT_FALSE(AppConfig::LoadAllConfig("../../outside"));
    EXPECT_EQ(general->GetFileSuffix(), "7001_alice");
    EXPECT_FALSE(fs::exists(m_dir.parent_path() / "outside.ini"));
}

TEST_F(AppConfigTest, SavingASectionKeepsTheRestOfTheFile) {
    WriteBytes(
        Path("Config/Config.ini"),
        "; "
        "kept\n[General]\nWaitForCnt=10\nFutureKey=keep\n\n[Custom]\nx=1\n[Server]\nVostrelUrls.0=https://a\n"
        "VostrelUrls.1=https://b\nVostrelUrls.2=https://c\n");
    // Makes the getters below read the planted file instead of returning sections that may already
    // be loaded.
    AppConfigTestAccess::Reset();
    ServerConfig* server = AppConfig::GetServerConfig();
    EXPECT_EQ(server->VostrelUrls, (std::vector<std::string>{"https://a", "https://b", "https://c"}));
    server->VostrelUrls = {"https://z"};
    ASSERT_TRUE(server->SaveConfig());
    AppConfig::GetGeneralConfig()->TimerSlice = 3;
    // Two sections of one file are saved one after the other. The second save has to keep what the
    // first wrote as well as the keys and sections no class knows.
    ASSERT_TRUE(AppConfig::GetGeneralConfig()->SaveConfig());

    IniFile ini(Path("Config/Config.ini").string());
    EXPECT_EQ(ini.ReadString("Custom", "x", ""), "1");
    EXPECT_EQ(ini.ReadString("General", "FutureKey", ""), "keep");
    EXPECT_EQ(ini.ReadInteger("General", "TimerSlice", 0), 3);
    EXPECT_EQ(ini.ReadString("Server", "VostrelUrls.0", ""), "https://z");
    EXPECT_FALSE(ini.ValueExists("Server", "VostrelUrls.1"));  // a shorter list leaves no stale entries
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the comment is still the first line of the file.
    EXPECT_EQ(GlobalFile().rfind("; kept\n", 0), 0u);
}

TEST_F(AppConfigTest, ServerListForms) {
    struct Case {
        const char* section;
        std::vector<std::string> urls;
        std::string first;
    };
    // Numbered entries are read until the first missing index: with .0, .1 and .3 present, .3 is
    // never reached. A single entry may also hold several addresses divided by commas, and the
    // blank after the comma is dropped. With no entry the list stays empty and only
    // GetFirstServerUrl falls back to the default.
    const Case cases[] = {
        {"VostrelUrls.0=https://a\nVostrelUrls.1=https://b\nVostrelUrls.3=https://skipped\n",
         {"https://a", "https://b"},
         "https://a"},
        {"VostrelUrls.0=https://a, https://b\n", {"https://a", "https://b"}, "https://a"},
        {"UpdateUrl=x\n", {}, ServerConfig::DefaultServerUrl()},
    };
    for (const auto& c : cases) {
        WriteBytes(Path("Config/Config.ini"), std::string("[Server]\n") + c.section);
        AppConfigTestAccess::Reset();
        EXPECT_EQ(AppConfig::GetServerConfig()->VostrelUrls, c.urls) << c.section;
        EXPECT_EQ(AppConfig::GetServerConfig()->GetFirstServerUrl(), c.first) << c.section;
    }
    EXPECT_FALSE(ServerConfig::DefaultServerUrl().empty());
}

TEST_F(AppConfigTest, UpdateKeyAndDownloadBounds) {
    using Kind = ServerConfig::DownloadKind;
    // No key is trusted unless the build or the file names one; the bounds have defaults.
    ServerConfig* server = AppConfig::GetServerConfig();
    EXPECT_EQ(server->UpdatePublicKey, ServerConfig::BuiltInUpdatePublicKey());
    // The settings are in megabytes and the methods return bytes, hence the shift by 20: 256 MB is
    // 268435456 bytes.
    EXPECT_EQ(server->MaxDownloadBytes(Kind::UpdatePackage), 256ull << 20);
    EXPECT_EQ(server->MaxDownloadBytes(Kind::Picture), 20ull << 20);
    EXPECT_EQ(server->MaxDownloadBytes(Kind::Emoticon), 10ull << 20);
    EXPECT_EQ(server->MaxDownloadBytes(Kind::File), 100ull << 20);
    EXPECT_EQ(server->MaxUpdateExpandedBytes(), 512ull << 20);
    ASSERT_TRUE(server->SaveConfig());
    EXPECT_EQ(GlobalFile().find("MaxFileDownloadMB"), std::string::npos) << "defaults are not written";

    // One good value among three bad ones: 7 is used as 7340032 bytes, while 0, -3 and the
    // non-numeric x each give the default of their own kind. A zero therefore does not mean "no
    // limit" or "no downloads".
    WriteBytes(Path("Config/Config.ini"),
               "[Server]\nUpdatePublicKey=AAAA\nMaxFileDownloadMB=7\nMaxPictureDownloadMB=0\n"
               "UpdateMaxExpandedMB=-3\nMaxEmoticonDownloadMB=x\n");
    AppConfigTestAccess::Reset();
    // The reset deleted the object the old pointer referred to, so it has to be fetched again
    // before use.
    server = AppConfig::GetServerConfig();
    EXPECT_EQ(server->UpdatePublicKey, "AAAA");
    EXPECT_EQ(server->MaxDownloadBytes(Kind::File), 7ull << 20);
    EXPECT_EQ(server->MaxDownloadBytes(Kind::Picture), 20ull << 20) << "a bound below 1 is the default";
    EXPECT_EQ(server->MaxUpdateExpandedBytes(), 512ull << 20);
    EXPECT_EQ(server->MaxDownloadBytes(Kind::Emoticon), 10ull << 20);
    ASSERT_TRUE(server->SaveConfig());
    IniFile ini(Path("Config/Config.ini").string());
    // Values that came from the file must survive a save, unlike the defaults, which were left out
    // above.
    EXPECT_EQ(ini.ReadInteger("Server", "MaxFileDownloadMB", 0), 7);
    EXPECT_EQ(ini.ReadString("Server", "UpdatePublicKey", ""), "AAAA");
}

TEST_F(AppConfigTest, ProxyPasswordNeverReachesAnIniFile) {
    ProxyConfig* proxy = AppConfig::GetProxyConfig();
    proxy->Type = 2;
    proxy->Server = "10.1.2.3";
    proxy->Port = 3128;
    proxy->User = "bob";
    proxy->Password = "s3cret-Passw0rd";
    ASSERT_TRUE(proxy->SaveConfig());

    std::string config = GlobalFile();
    EXPECT_EQ(config.find("s3cret"), std::string::npos);
    // The ini file keeps the marker in place of the password. It tells the next load that a secret
    // exists and has to be asked from the store.
    EXPECT_NE(config.find(std::string("Password=") + kSecretMarker), std::string::npos);
    fs::path secrets = Path("Config/Secrets.ini");
    ASSERT_TRUE(fs::exists(secrets));
    // The store's own file must not show the password in readable form either.
    EXPECT_EQ(ReadBytes(secrets).find("s3cret"), std::string::npos);
    // The mask keeps just the nine permission bits, and the comparison is exact: any access for
    // group or others fails, and so does a missing owner right.
    EXPECT_EQ(fs::status(secrets).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Both the section and the store object are gone after this, so the password can come back
    // only from disk, by way of the marker and a newly made store.
    AppConfigTestAccess::Reset();
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "s3cret-Passw0rd");
    EXPECT_EQ(AppConfig::GetProxyConfig()->Port, 3128);

    // Emptying a password that had been loaded counts as clearing it, so the save also removes the
    // stored secret. An empty password left by a failed read is treated differently, as
    // AFailedSecretReadKeepsTheMarkerAndTheSecret shows.
    AppConfig::GetProxyConfig()->Password.clear();
    ASSERT_TRUE(AppConfig::GetProxyConfig()->SaveConfig());
    std::string left;
    EXPECT_FALSE(AppConfig::GetSecretStore()->Get(ProxyConfig::kPasswordSecretKey, left));
}

TEST_F(AppConfigTest, ClearTextSecretsOfOlderFilesMoveToTheStoreOnLoad) {
    // Account lines have the form company.index=account,value. Here alice has a remembered value
    // and bob only a blank.
    WriteBytes(Path("Config/Config.ini"),
               "[Proxy]\nType=2\nPassword=oldclear\n[Login]\nCorpIDs.0=7001\n7001.0=alice,QUJDREVGR0g=\n7001."
               "1=bob, \n");
    AppConfigTestAccess::Reset();
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "oldclear");
    LoginConfig::Corp* corp = AppConfig::GetLoginConfig()->FindCorp("7001");
    ASSERT_NE(corp, nullptr);
    // The blank of "bob, " goes with the INI trimming: both forms mean "not remembered".
    EXPECT_EQ(corp->accounts, (LoginConfig::AccountList{{"alice", "QUJDREVGR0g="}, {"bob", ""}}));

    std::string config = GlobalFile();  // rewritten at once
    EXPECT_EQ(config.find("oldclear"), std::string::npos);
    EXPECT_EQ(config.find("QUJDREVGR0g="), std::string::npos);
    EXPECT_NE(config.find(std::string("7001.0=alice,") + kSecretMarker), std::string::npos);
    // An account with nothing remembered gets no marker, so a load does not look for a secret that
    // was never stored.
    EXPECT_NE(config.find("7001.1=bob,\n"), std::string::npos);

    // The values in clear are gone from the file by now, so a second start proves that they really
    // arrived in the store.
    AppConfigTestAccess::Reset();
    EXPECT_EQ(AppConfig::GetLoginConfig()->FindCorp("7001")->accounts[0].second, "QUJDREVGR0g=");
}

TEST_F(AppConfigTest, AFailingSecretStoreForgetsTheSecretRatherThanWritingIt) {
    // A regular file stands where the store's folder would be, so creating Secrets.ini below it
    // fails whatever rights the test runs with. A folder without write permission would not stop
    // root.
    WriteBytes(Path("blocker"), "a file where a folder would have to be");
    AppConfig::SetSecretStore(
        std::make_shared<FileSecretStore>(Path("blocker/Secrets.ini").string(), "k", false));
    ProxyConfig* proxy = AppConfig::GetProxyConfig();
    proxy->Server = "proxy.local";
    proxy->Password = "never-in-clear";
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->Corps = {{"7001", {{"alice", "V1JBUFBFRA=="}}}};
    // A secret that cannot be stored does not make the save fail: the other settings are still
    // written and the result is true. The secret is simply not there on the next start.
    ASSERT_TRUE(proxy->SaveConfig());
    ASSERT_TRUE(login->SaveConfig());

    std::string config = GlobalFile();
    EXPECT_EQ(config.find("never-in-clear"), std::string::npos);
    EXPECT_EQ(config.find("V1JBUFBFRA=="), std::string::npos);
    EXPECT_NE(config.find("Server=proxy.local"), std::string::npos);
    EXPECT_NE(config.find("7001.0=alice, "), std::string::npos);  // kept, value not remembered
}

TEST_F(AppConfigTest, AFailedSecretReadKeepsTheMarkerAndTheSecret) {
    auto probe = std::make_shared<ProbingStore>(FileSecretStore::CreateDefault(false));
    AppConfig::SetSecretStore(probe);
    AppConfig::GetProxyConfig()->Password = "proxy-pw";
    // bob's single blank is the "not remembered" form, so just the proxy password and alice's
    // value are real secrets here.
    AppConfig::GetLoginConfig()->Corps = {{"7001", {{"alice", "QUFB"}, {"bob", " "}}}};
    AppConfig::SaveAllConfig();
    const std::string saved = GlobalFile();

    probe->failReads = true;  // the keyring times out from now on
    AppConfig::ReloadAllConfig();
    // The value in memory is empty after a failed read, the same as for a cleared password. The
    // section must remember which of the two happened, or the next save would drop the marker and
    // the secret.
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "");
    EXPECT_EQ(AppConfig::GetLoginConfig()->FindCorp("7001")->accounts[0].second, "");
    AppConfig::GetProxyConfig()->Server = "proxy.local";  // another change is saved as usual
    AppConfig::SaveAllConfig();
    EXPECT_NE(GlobalFile().find(std::string("Password=") + kSecretMarker), std::string::npos);
    EXPECT_NE(GlobalFile().find(std::string("7001.0=alice,") + kSecretMarker), std::string::npos);
    EXPECT_NE(GlobalFile().find("Server=proxy.local"), std::string::npos);

    probe->failReads = false;
    // The same store answers again, and both secrets are still there: the save during the outage
    // neither removed nor overwrote them.
    AppConfig::ReloadAllConfig();
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "proxy-pw");
    EXPECT_EQ(AppConfig::GetLoginConfig()->FindCorp("7001")->accounts[0].second, "QUFB");

    // Only an explicit clear removes it.
    probe->failReads = true;
    AppConfig::ReloadAllConfig();
    // The password is already empty because the read failed, so emptying the field again would say
    // nothing. ClearPassword is what marks the wish to forget it.
    AppConfig::GetProxyConfig()->ClearPassword();
    std::string unused;
    AppConfig::GetLoginConfig()->DeleteOpAcconut("7001", "alice", unused, false);
    AppConfig::SaveAllConfig();
    probe->failReads = false;
    std::string v;
    EXPECT_FALSE(probe->Get(ProxyConfig::kPasswordSecretKey, v));
    EXPECT_FALSE(probe->Get(LoginConfig::SecretKey("7001", "alice"), v));
    // No marker at all may remain: the password was cleared, alice's account deleted, and bob
    // never had one.
    EXPECT_EQ(GlobalFile().find(kSecretMarker), std::string::npos);
    // The file saved at the start did contain the marker, so the search above is not passing on a
    // text that never occurs.
    EXPECT_NE(saved.find(kSecretMarker), std::string::npos);
}

TEST_F(AppConfigTest, TheSecretStoreIsNeverCalledUnderTheSettingsLock) {
    auto probe = std::make_shared<ProbingStore>(FileSecretStore::CreateDefault(false));
    AppConfig::SetSecretStore(probe);
    AppConfig::GetProxyConfig()->Password = "proxy-pw";
    AppConfig::GetLoginConfig()->Corps = {{"7001", {{"alice", "QUFB"}}}};
    AppConfig::SaveAllConfig();
    AppConfigTestAccess::Reset();  // the first use reads the secrets too
    // The reset let go of the store, and without this the next use would not go through the probe.
    // The test's own shared_ptr kept the probe and its counters alive.
    AppConfig::SetSecretStore(probe);
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "proxy-pw");
    // Dropping the accounts from the list gives the last save a change in the remembered accounts
    // to handle, besides the writes and reads made so far.
    AppConfig::GetLoginConfig()->Corps.clear();
    AppConfig::SaveAllConfig();
    // A lower bound on the calls is needed because the zero below would also hold if the store
    // were never asked.
    EXPECT_GE(probe->calls, 5);
    EXPECT_EQ(probe->callsUnderLock, 0);
}

// Run under ThreadSanitizer this shows any lock taken in two orders and any section value read
// and written without the lock, which is how the program's login runner and windows use them.
TEST_F(AppConfigTest, TwoThreadsLoadAndSaveSettingsAtOnce) {
    WriteBytes(Path("Config/Config.ini"), "[General]\nWaitForCnt=10\n[Proxy]\nPassword=clear-pw\n");
    // A starting gate: each thread spins until it is set, so neither can finish its work before
    // the other exists.
    std::atomic<bool> go{false};
    std::thread loader([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 30; ++i) {
            // Even rounds load the global file and odd ones the operator's. The last round is 29,
            // so the loop ends with 7001_alice loaded.
            EXPECT_TRUE(AppConfig::LoadAllConfig(i % 2 ? "7001_alice" : ""));
            AppConfig::GetProxyConfig()->LoadConfig();
        }
    });
    std::thread saver([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 30; ++i) {
            AppConfig::SaveAllConfig();
            AppConfig::ReloadAllConfig();
        }
    });
    go = true;  // both meet the first use of the settings
    loader.join();
    saver.join();
    // Returns to the global file before its values are checked. Both threads are joined by now, so
    // the fields can be read here without the lock.
    ASSERT_TRUE(AppConfig::LoadAllConfig(""));
    // Only the global file was given 10; a new operator file starts with the default 5. A save
    // that mixed the values of one file with the name of the other would show up here.
    EXPECT_EQ(AppConfig::GetGeneralConfig()->WaitForCnt, 10);
    EXPECT_EQ(AppConfig::GetProxyConfig()->Password, "clear-pw");
    EXPECT_EQ(GlobalFile().find("clear-pw"), std::string::npos);
}

TEST_F(AppConfigTest, RemovingAccountsAndCompaniesForgetsTheirSecretsAndStatus) {
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->Corps = {{"7001", {{"alice", "QUFB"}, {"bob", "QkJC"}}}, {"7002", {{"carol", "Q0ND"}}}};
    ASSERT_TRUE(login->SaveConfig());
    ASSERT_TRUE(login->WriteCurNewStatus("7001", "alice", true, 3));
    bool remembered = false;
    int status = 0;
    login->ReadCurNewStatus("7001", "alice", remembered, status);
    EXPECT_TRUE(remembered);
    EXPECT_EQ(status, 3);
    // For an unknown account both outputs are overwritten, with false and -1, so the true and 3 of
    // the call before do not linger.
    login->ReadCurNewStatus("7001", "nobody", remembered, status);
    EXPECT_FALSE(remembered);
    EXPECT_EQ(status, -1);

    std::string fileName;
    login->DeleteOpAcconut("7001", "alice", fileName, true);
    // The returned name has neither folder nor extension.
    EXPECT_EQ(fileName, "Config7001_alice");
    std::string names;
    login->DeleteCorp("7002", true, names);
    EXPECT_EQ(names, "Config7002_carol");

    auto store = AppConfig::GetSecretStore();
    std::string v;
    EXPECT_FALSE(store->Get(LoginConfig::SecretKey("7001", "alice"), v));
    EXPECT_FALSE(store->Get(LoginConfig::SecretKey("7002", "carol"), v));
    // bob belongs to the same company as the deleted alice, so his secret shows that a removal
    // goes by account and not by company.
    EXPECT_TRUE(store->Get(LoginConfig::SecretKey("7001", "bob"), v));
    EXPECT_EQ(v, "QkJC");
    login->ReadCurNewStatus("7001", "alice", remembered, status);
    EXPECT_EQ(status, -1);

    // No save is called between the deletions and this reset. That the accounts stay gone means
    // the delete methods wrote the change themselves.
    AppConfigTestAccess::Reset();
    login = AppConfig::GetLoginConfig();
    ASSERT_EQ(login->Corps.size(), 1u);
    EXPECT_EQ(login->Corps[0].accounts, (LoginConfig::AccountList{{"bob", "QkJC"}}));
}

TEST_F(AppConfigTest, SaveAllConfigLeavesTheFunctionSectionAlone) {
    WriteBytes(Path("Config/Config.ini"), "[Function]\nWebLogin=1\n");
    AppConfigTestAccess::Reset();
    EXPECT_TRUE(AppConfig::GetFunctionConfig()->WebLogin);
    // Changed in memory only. The file must still say 1 after the save, so a change to this
    // section is not kept by SaveAllConfig.
    AppConfig::GetFunctionConfig()->WebLogin = false;
    AppConfig::SaveAllConfig();
    EXPECT_TRUE(IniFile(Path("Config/Config.ini").string()).ReadBool("Function", "WebLogin", false));
    // The Notify section was not in the planted file; its presence proves that the save did write,
    // and passed over Function alone.
    EXPECT_TRUE(IniFile(Path("Config/Config.ini").string()).SectionExists("Notify"));
}

// Files put in place by a rename into the folder, counted by name, while `act` runs.
std::map<std::string, int> FilesReplacedBy(const fs::path& folder, const std::function<void()>& act) {
    std::map<std::string, int> replaced;
    // Non-blocking mode is what ends the read loop below: once the queue is empty, read returns -1
    // instead of waiting for further events.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Creations are watched too: the kernel folds an event into an equal one just before it,
    // and each replacement's temporary file comes between two renames onto one name.
    if (fd < 0 || ::inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CREATE) < 0) {
        // An empty result would look like "no file was written", so the missing watch has to fail
        // the test by itself.
        ADD_FAILURE() << "inotify is not available";
        if (fd >= 0) ::close(fd);
        return replaced;
    }
    // Runs after the watch is in place; the kernel queues the events until they are read below.
    act();
    // Events are read in place through a cast, so the byte buffer needs the alignment of the event
    // structure.
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            // Creations are dropped here, so temporary files are not counted. The name field is
            // present only when len is above zero.
            if (e->len > 0 && (e->mask & IN_MOVED_TO)) ++replaced[e->name];
            // Records vary in length: len covers the name with its padding, so header plus len
            // leads to the next one.
            p += sizeof(inotify_event) + e->len;
        }
    }
    ::close(fd);
    return replaced;
}

TEST_F(AppConfigTest, SaveAllConfigReplacesEachChangedFileOnceWithAllItsSections) {
    ASSERT_TRUE(AppConfig::LoadAllConfig("7001_alice"));
    // Brings both files up to date first, so that the counted save below has just the four changes
    // to write.
    AppConfig::SaveAllConfig();
    // Three sections of the operator's file and one of the global file change.
    AppConfig::GetGeneralConfig()->WaitForCnt = 17;
    AppConfig::GetViewConfig()->NaviBarViewMode = 1;
    AppConfig::GetNotifyConfig()->IsCloseAllSound = true;
    AppConfig::GetServerConfig()->VostrelUrls = {"https://z.example"};

    const auto replaced = FilesReplacedBy(Path("Config"), [] { AppConfig::SaveAllConfig(); });
    // Three changed sections share the operator's file, so saving each by itself would give 3 for
    // it. Comparing the whole map also rules out a replacement of any other file in the folder.
    EXPECT_EQ(replaced, (std::map<std::string, int>{{"Config.ini", 1}, {"Config7001_alice.ini", 1}}));
    IniFile own(Path("Config/Config7001_alice.ini").string());
    EXPECT_EQ(own.ReadInteger("General", "WaitForCnt", 0), 17);
    EXPECT_EQ(own.ReadInteger("View", "NaviBarViewMode", 0), 1);
    EXPECT_TRUE(own.ReadBool("Notify", "IsCloseAllSound", false));
    EXPECT_EQ(IniFile(Path("Config/Config.ini").string()).ReadString("Server", "VostrelUrls.0", ""),
              "https://z.example");

    // Nothing changed: no file is written again.
    const auto again = FilesReplacedBy(Path("Config"), [] { AppConfig::SaveAllConfig(); });
    EXPECT_TRUE(again.empty()) << (again.empty() ? "" : again.begin()->first);
}

// Another instance of the program may write a settings file between two saves of this one: its
// change is read, never written over with what this one read before, also when it keeps the
// file's size, inode and times.
TEST_F(AppConfigTest, ASaveKeepsWhatAnotherProgramWroteSinceTheLastOne) {
    struct Case {
        const char* what;
        bool inPlace;  // else a new file renamed over it
    } cases[] = {{"rewritten in place, its times put back", true}, {"replaced by a rename", false}};
    for (const auto& c : cases) {
        // Each case starts with new section objects, so nothing remembered about the files in the
        // previous case can help or spoil this one.
        AppConfigTestAccess::Reset();
        for (const char* name : {"Config/Config.ini", "Config/Config7001_alice.ini"})
            WriteBytes(Path(name), "[Custom]\nx=1\n");
        ASSERT_TRUE(AppConfig::LoadAllConfig("7001_alice")) << c.what;
        AppConfig::SaveAllConfig();
        AppConfig::GetGeneralConfig()->WaitForCnt = 11;
        AppConfig::SaveAllConfig();  // the operator's file written, the global file only read

        for (const char* name : {"Config/Config.ini", "Config/Config7001_alice.ini"}) {
            const std::string file = Path(name).string();
            std::string bytes = ReadBytes(file);
            const size_t at = bytes.find("x=1");
            ASSERT_NE(at, std::string::npos) << c.what;
            // The digit stands two characters after the start of "x=1". Swapping one digit for
            // another keeps the file's length, so the size gives the change away in neither case.
            bytes[at + 2] = '2';
            if (c.inPlace) {
                struct stat st {};
                ASSERT_EQ(::stat(file.c_str(), &st), 0);
                {
                    // Opening for both input and output does not truncate, so the same inode is
                    // edited. The inner block closes the stream, and so flushes it, before the
                    // times are put back; a later flush would set a new modification time.
                    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
                    io.seekp(static_cast<std::streamoff>(at + 2));
                    io.put('2');
                }
                // utimensat expects the access time first, then the modification time. The inode's
                // change time cannot be set this way and is still moved by the kernel.
                const struct timespec times[2] = {st.st_atim, st.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
            } else {
                // Written beside the target and then renamed, so the name now leads to a different
                // inode, as when another instance saves.
                WriteBytes(file + ".new", bytes);
                fs::rename(file + ".new", file);
            }
            // Confirms that the outside edit landed as intended; otherwise the checks after the
            // save could not be trusted to test it.
            ASSERT_EQ(ReadBytes(file), bytes) << c.what;
        }
        // One change for each of the two files, so that the save has to write both and could lose
        // the outside edit in either.
        AppConfig::GetGeneralConfig()->WaitForCnt = 12;
        AppConfig::GetServerConfig()->VostrelUrls = {"https://z.example"};
        AppConfig::SaveAllConfig();

        const IniFile own(Path("Config/Config7001_alice.ini").string());
        EXPECT_EQ(own.ReadString("Custom", "x", ""), "2") << c.what;
        EXPECT_EQ(own.ReadInteger("General", "WaitForCnt", 0), 12) << c.what;
        const IniFile global(Path("Config/Config.ini").string());
        EXPECT_EQ(global.ReadString("Custom", "x", ""), "2") << c.what;
        EXPECT_EQ(global.ReadString("Server", "VostrelUrls.0", ""), "https://z.example") << c.what;
    }
}

TEST_F(AppConfigTest, AnAccountStatusSetIsReadAtOnceAndWrittenWithTheNextSaveOfAllSections) {
    ASSERT_TRUE(AppConfig::LoadAllConfig("7001_alice"));
    AppConfig::SaveAllConfig();
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->Corps = {{"7001", {{"alice", ""}, {"bob", ""}}}};
    // These calls are not counted by the watch, which starts later. What matters is that the
    // choice is held in memory and that a second one for the same account replaces the first.
    login->SetCurNewStatus("7001", "alice", true, 3);
    login->SetCurNewStatus("7001", "bob", true, 4);
    login->SetCurNewStatus("7001", "alice", true, 2);  // the later choice wins
    bool remembered = false;
    int status = 0;
    // Nothing has been saved by SaveAllConfig since the choices were made, yet the read has to
    // return the newest one, 2 and not 3.
    login->ReadCurNewStatus("7001", "alice", remembered, status);
    EXPECT_TRUE(remembered);
    EXPECT_EQ(status, 2);
    std::string fileName;
    login->DeleteOpAcconut("7001", "bob", fileName, false);  // a forgotten account's choice goes too

    // The deletion above ran before the watch began, so any write of its own is not included in
    // this count.
    const auto replaced = FilesReplacedBy(Path("Config"), [] { AppConfig::SaveAllConfig(); });
    EXPECT_EQ(replaced, (std::map<std::string, int>{{"Config.ini", 1}}));
    IniFile global(Path("Config/Config.ini").string());
    // Status keys are company, account and a fixed ending run together with no divider: 7001,
    // alice and IsRecSpecStatus.
    EXPECT_TRUE(global.ReadBool("Login", "7001aliceIsRecSpecStatus", false));
    EXPECT_EQ(global.ReadInteger("Login", "7001aliceLoginNewStatus", -1), 2);
    // bob's choice of 4 was still waiting when his account was deleted. It must not be written
    // after all by the later save.
    EXPECT_FALSE(global.ValueExists("Login", "7001bobLoginNewStatus"));
    EXPECT_FALSE(global.ValueExists("Login", "7001bobIsRecSpecStatus"));

    // Written once: the next save leaves the file, and a new start reads the choice from it.
    EXPECT_TRUE(FilesReplacedBy(Path("Config"), [] { AppConfig::SaveAllConfig(); }).empty());
    // Clears what is held in memory, so that the values read next come from the file.
    AppConfigTestAccess::Reset();
    AppConfig::GetLoginConfig()->ReadCurNewStatus("7001", "alice", remembered, status);
    EXPECT_TRUE(remembered);
    EXPECT_EQ(status, 2);
}

TEST_F(AppConfigTest, AFailedSaveReportsFalseAndLogs) {
    WriteBytes(Path("Config/Config.ini"), "[General]\nWaitForCnt=10\n");
    AppConfigTestAccess::Reset();
    fs::remove(Path("Config/Config.ini"));
    // A file cannot be renamed onto a directory, whatever rights the test has. The folder inside
    // keeps the directory from being empty, so a plain remove would not clear the way either.
    fs::create_directories(Path("Config/Config.ini/blocked"));  // the rename onto it fails
    LogCapture log;
    // Gives the save something to write; SaveAllConfig is seen elsewhere to leave unchanged files
    // alone, and a skipped write could not fail.
    AppConfig::GetGeneralConfig()->WaitForCnt = 15;
    EXPECT_FALSE(AppConfig::GetGeneralConfig()->SaveConfig());
    EXPECT_FALSE(log.Lines("SaveConfig Failed!").empty());
}

}  // namespace
