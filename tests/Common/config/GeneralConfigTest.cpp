/*
 * Checks how the general settings travel between INI files and memory: defaults for unreadable
 * values, fields that stay out of the file, column lists, language-dependent keys, and switching
 * between the global file and an operator's file. Most tests write a file under Config, load it
 * through LoadOperatorGeneral and inspect the object AppConfig returns. The rules differ by file:
 * some values stored in Config.ini are overridden on reading, while the same keys in an operator's
 * file are honoured. Loaded settings outlive the file they came from, so tests that need a clean
 * start call AppConfigTestAccess::Reset.
 */
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/ConfigTestFixture.h"
#include "Common/language/StringTexts.h"
#include "platform/ini/IniFile.h"

namespace {

using namespace configtest;

class GeneralConfigTest : public ProgramFolderTest {
protected:
    // Loads [General] from an operator's file holding the given lines.
    GeneralConfig* LoadOperatorGeneral(const std::string& lines) {
        // The file must be on disk before LoadAllConfig, which finds it by the suffix 7001_alice.
        WriteBytes(Path("Config/Config7001_alice.ini"), "[General]\n" + lines);
        AppConfig::LoadAllConfig("7001_alice");
        return AppConfig::GetGeneralConfig();
    }
};

TEST_F(GeneralConfigTest, UnreadableValuesFallBackToDefaults) {
    GeneralConfig* g = LoadOperatorGeneral(
        "WaitForCnt=abc\nTimerSlice=$3\niHttpMaxReadTime=\nIsAutoRun=maybe\nIsImageCompress=0\nIsDontTip="
        "true\n"
        "ViewMode=1.5\nInvitedChatHint=\n");
    EXPECT_EQ(g->WaitForCnt, 5);
    // The leading dollar sign, Pascal's mark for a hexadecimal number, is accepted.
    EXPECT_EQ(g->TimerSlice, 3);
    // An empty number is unreadable and gives the default, unlike the empty text of
    // InvitedChatHint below.
    EXPECT_EQ(g->iHttpMaxReadTime, 20000);
    EXPECT_TRUE(g->IsAutoRun);
    EXPECT_FALSE(g->IsImageCompress);
    EXPECT_TRUE(g->IsDontTip);
    // 1.5 is not cut down to 1; a text that is no whole number gives the default.
    EXPECT_EQ(g->ViewMode, 0);
    EXPECT_EQ(g->InvitedChatHint, "");  // an empty text is a value, not a missing key
    EXPECT_EQ(g->iHttpTimerTimeOut, 30000);
    EXPECT_EQ(g->iLanguage, 0);
}

// A new install, with no file or with a file that does not name the setting, sets the operator
// away after five idle minutes.
TEST_F(GeneralConfigTest, AFreshInstallGoesAwayAfterFiveIdleMinutes) {
    AppConfig::LoadAllConfig("7001_new");
    for (GeneralConfig* g : {AppConfig::GetGeneralConfig(), LoadOperatorGeneral("ViewMode=1\n")}) {
        EXPECT_TRUE(g->IsAutoStatus);
        // The time counts units of AutoStatusUnitMs: with 60000 ms to a unit, 5 units make 300000
        // ms. The cast makes the multiplication 64 bits wide.
        EXPECT_EQ(static_cast<int64_t>(g->AutoStatusTime) * g->AutoStatusUnitMs, 5 * 60'000);
    }
}

TEST_F(GeneralConfigTest, TheAwayTimingIsNoSettingOfTheFile) {
    // A settings file cannot make the operator go away after milliseconds.
    GeneralConfig* g = LoadOperatorGeneral("AutoStatusTime=7\nAutoStatusUnitMs=10\nAutoStatusCheckMs=1\n");
    // The count is a setting and comes from the file; the unit and the check interval keep their
    // built-in values.
    EXPECT_EQ(g->AutoStatusTime, 7);
    EXPECT_EQ(g->AutoStatusUnitMs, 60000);
    EXPECT_EQ(g->AutoStatusCheckMs, 5000);
    g->AutoStatusUnitMs = 100;
    AppConfig::SaveAllConfig();
    const std::string saved = ReadBytes(Path("Config/Config7001_alice.ini"));
    // Looks for the 100 set in memory. The loaded line with 10 does not match, so it does not
    // matter whether saving keeps that line.
    EXPECT_EQ(saved.find("AutoStatusUnitMs=100"), std::string::npos) << saved;
}

TEST_F(GeneralConfigTest, ShownColumnsKeepOnlyKnownCaptionsAndAlwaysTheVisitorId) {
    struct Case {
        const char* stored;  // nullptr: key absent
        const char* shown;
    };
    // A missing 访客ID column is added with width 64, after a leading 空白 or else in first place; a
    // stored one keeps its place and width, such as 70. Unknown captions drop out and a width of 0
    // stays. A list with no known caption left becomes empty and does not gain the ID.
    const Case cases[] = {
        {"空白=26,状态=80", "空白=26,访客ID=64,状态=80"},
        {"状态=80,姓名=85.3333333333333", "访客ID=64,状态=80,姓名=85.3333333333333"},
        {"未知=10,状态=0,访客ID=70", "状态=0,访客ID=70"},
        {"未知=10", ""},
        {"", ""},
        {nullptr, StringTexts::Find(StringTexts::kDefaultGridColumns)},
    };
    for (const auto& c : cases) {
        // Keeps a list loaded by an earlier case from standing in for the default when the key is
        // absent.
        AppConfigTestAccess::Reset();
        GeneralConfig* g =
            LoadOperatorGeneral(c.stored ? std::string("MinFormGridColzh=") + c.stored + "\n" : "");
        EXPECT_EQ(g->MinFormGridCol, c.shown) << (c.stored ? c.stored : "(absent)");
        EXPECT_EQ(g->DefaultGridCol, StringTexts::Find(StringTexts::kAvailableGridColumns));
    }
}

TEST_F(GeneralConfigTest, TheGlobalFileShowsEveryColumnAndTheStarNotice) {
    WriteBytes(Path("Config/Config.ini"), "[General]\nMinFormGridColzh=状态=80\ninitMarkStarPrompt=0\n");
    AppConfigTestAccess::Reset();
    GeneralConfig* g = AppConfig::GetGeneralConfig();
    std::string available = StringTexts::Find(StringTexts::kAvailableGridColumns);
    // Skips the first available column and its comma; the rest is expected although the file
    // stores only 状态. Without a comma, npos + 1 wraps to 0 and the whole text would be compared.
    EXPECT_EQ(g->MinFormGridCol, available.substr(available.find(',') + 1));
    EXPECT_TRUE(g->initMarkStarPrompt);

    g = LoadOperatorGeneral("initMarkStarPrompt=0\n");
    // The same 0 that the global file could not impose is honoured in the operator's file.
    EXPECT_FALSE(g->initMarkStarPrompt);
}

TEST_F(GeneralConfigTest, LanguageDependentKeysFollowThePack) {
    WriteBytes(Path("Config/Config.ini"), "[General]\nLanguage=en\n");
    WriteBytes(Path("Language/en.ini"),
               "[String]\n10000=Star=26,Visitor ID=64,Status=80\n10108=Visitor ID\n"
               "[TVisitorChatOperationUpFrame]\n10046=Evaluation\n10060=Summary\n");
    // The language has to be in place before the load, which picks keys by its code
    // (MinFormGridColen for en) and matches captions against the pack.
    AppLanguage::GetInstance()->ReloadFromSettings();
    GeneralConfig* g = LoadOperatorGeneral(
        "MinFormGridColen=Status=80\nMinFormGridColzh=状态=80\nSortGridTitleen=Status\n"
        "ViChatOperationUpOrder=Card,Evaluation,Trace\n");
    EXPECT_EQ(g->iLanguage, 2);
    // The added item is the one in the pack's text 10000, so its caption is in the pack's
    // language.
    EXPECT_EQ(g->MinFormGridCol, "Visitor ID=64,Status=80");
    EXPECT_EQ(g->SortGridTitle, "Status");
    // Evaluation, the pack's text 10046, comes back as Summary, its text 10060; the other names
    // pass through.
    EXPECT_EQ(g->ViChatOperationUpOrder, "Card,Summary,Trace");

    g->MinFormGridCol = "Status=90";
    ASSERT_TRUE(g->SaveConfig());
    IniFile ini(Path("Config/Config7001_alice.ini").string());
    // Saving writes the list as it stands in memory; the visitor ID column is added on reading,
    // not here.
    EXPECT_EQ(ini.ReadString("General", "MinFormGridColen", ""), "Status=90");
    EXPECT_EQ(ini.ReadString("General", "MinFormGridColzh", ""), "状态=80");  // other languages untouched
    EXPECT_FALSE(ini.ValueExists("General", "iLanguage"));
    EXPECT_FALSE(ini.ValueExists("General", "DefaultGridCol"));
}

TEST_F(GeneralConfigTest, SettingsThatAreSavedAreAlsoReadBack) {
    GeneralConfig* g = LoadOperatorGeneral("");
    g->IsJSRefreshCustomerInfo = true;
    g->IsCopyBrowserImage = false;
    g->InvitedChatSetting = "memory only";
    g->ApplyLoginTimeouts(15000);
    ASSERT_TRUE(g->SaveConfig());
    // Reloads into the same object: saved fields must return from the file, while
    // InvitedChatSetting keeps its value because loading leaves it alone.
    ASSERT_TRUE(g->LoadConfig());
    EXPECT_TRUE(g->IsJSRefreshCustomerInfo);
    EXPECT_FALSE(g->IsCopyBrowserImage);
    EXPECT_EQ(g->iHttpMaxReadTime, 15000);
    // ApplyLoginTimeouts(15000) sets this one 10000 higher than iHttpMaxReadTime, the same gap as
    // between the defaults 20000 and 30000.
    EXPECT_EQ(g->iHttpTimerTimeOut, 25000);
    EXPECT_EQ(g->InvitedChatSetting, "memory only");  // never part of the file
    EXPECT_EQ(ReadBytes(Path("Config/Config7001_alice.ini")).find("memory only"), std::string::npos);
}

TEST_F(GeneralConfigTest, SwitchingToTheGlobalFileAndBack) {
    // The performance dialog's pattern: edit pre-login values in Config.ini, then return.
    GeneralConfig* g = LoadOperatorGeneral("IsCefSingleProcess=0\nTimerSlice=4\n");
    ASSERT_TRUE(g->SetFileSuffix(""));
    g->IsCefSingleProcess = true;
    // There is no SaveConfig call before this: the switch itself writes the edited value to
    // Config.ini and then loads the operator's file, where the value is 0.
    ASSERT_TRUE(g->SetFileSuffix("7001_alice"));
    EXPECT_FALSE(g->IsCefSingleProcess);
    EXPECT_EQ(g->TimerSlice, 4);
    EXPECT_TRUE(IniFile(Path("Config/Config.ini").string()).ReadBool("General", "IsCefSingleProcess", false));
    // A suffix becomes part of a file name, so one with path parts is refused and the current
    // suffix stays.
    EXPECT_FALSE(g->SetFileSuffix("x/../../y"));
    EXPECT_EQ(g->GetFileSuffix(), "7001_alice");
}

}  // namespace
