/*
 * Checks the language object: loading a pack from the Language folder, looking up texts with their
 * fallbacks, choosing the language from Config.ini and computing display scales. A lookup goes to
 * the loaded pack first and then to the caller's default or, in GetStringText, to the built-in
 * text. GetInstance hands out one shared object, so a language, scale or callback set by one test
 * stays until it is changed; the scale test therefore clears its callbacks and restores the old
 * scale.
 */
#include "Common/config/ConfigTestFixture.h"
#include "Common/language/StringTexts.h"

namespace {

using namespace configtest;

class AppLanguageTest : public ProgramFolderTest {
protected:
    AppLanguage* Lang() { return AppLanguage::GetInstance(); }
};

TEST_F(AppLanguageTest, MissingPackGivesDefaultsAndOneLogLine) {
    // Has to exist before the first load, or the line that load writes would be missed.
    LogCapture log;
    EXPECT_FALSE(Lang()->LoadLanguage("ja"));
    EXPECT_FALSE(Lang()->LoadLanguage("ja"));
    EXPECT_EQ(log.Lines("Language/ja.ini").size(), 1u);
    // The requested code is kept even though its pack did not load.
    EXPECT_EQ(Lang()->GetLanguage(), "ja");
    EXPECT_EQ(Lang()->GetText("String", "10044", "Vostrel通知"), "Vostrel通知");
    EXPECT_EQ(Lang()->FindText(51409, "登录超时"), "登录超时");
    // There is no default argument here, so the built-in text for the id is the fallback, and an
    // id unknown there gives an empty text.
    EXPECT_EQ(Lang()->GetStringText(10146), "登录超时,请检查您的网络连接并重试!");
    EXPECT_EQ(Lang()->GetStringText(99999), "");
}

TEST_F(AppLanguageTest, PackLookupsIgnoreSectionCaseAndFallBackPerKey) {
    WriteBytes(Path("Language/en.ini"),
               "[String]\n10044=Notice\n10088=\n[TMainForm]\n10121=Transfer of %s refused.\n"
               "[TLoginForm]\n51409=\n[TOther]\n51409=Login timed out\n");
    ASSERT_TRUE(Lang()->LoadLanguage("en"));
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    };
    const Case cases[] = {
        {"String", "10044", "Vostrel通知", "Notice"},
        {"string", "10044", "Vostrel通知", "Notice"},  // a caller writes the section in lower case
        {"STRING", "10045", "默认", "默认"},           // id missing
        {"String", "10088", "提示", ""},               // a stored empty text is a text
        {"TMainForm", "10121", "传送访客 %s 被拒绝。", "Transfer of %s refused."},
        {"TNoSuchForm", "10121", "默认", "默认"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lang()->GetText(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(Lang()->GetText("String", 10044, "x"), "Notice");
    // This lookup goes by id across sections and passes over the empty text in [TLoginForm],
    // whereas GetText with a named section returns a stored empty text as it is.
    EXPECT_EQ(Lang()->FindText(51409, "默认"), "Login timed out");  // first non-empty in file order
    EXPECT_EQ(Lang()->FindText(10121, "默认"), "Transfer of %s refused.");
    EXPECT_EQ(Lang()->GetStringText(10146), "登录超时,请检查您的网络连接并重试!");
}

TEST_F(AppLanguageTest, ConfiguredLanguageComesFromTheGlobalSettings) {
    struct Case {
        const char* line;
        const char* language;
        int number;
    };
    // Codes are matched exactly, so EN is as unknown as fr, and both fall back to zh.
    const Case cases[] = {{"Language=en\n", "en", 2}, {"Language=zh_TW\n", "zh_TW", 1},
                          {"Language=ko\n", "ko", 4}, {"Language=fr\n", "zh", 0},
                          {"Language=EN\n", "zh", 0}, {"", "zh", 0}};
    for (const auto& c : cases) {
        WriteBytes(Path("Config/Config.ini"), std::string("[General]\n") + c.line);
        // The shared object does not follow changes to the file by itself, so each case has to ask
        // for the reload.
        Lang()->ReloadFromSettings();
        EXPECT_EQ(Lang()->GetLanguage(), c.language) << c.line;
        EXPECT_EQ(AppLanguage::GetLanguageNumber(Lang()->GetLanguage()), c.number) << c.line;
    }
    // An unknown code passed directly gives 2, the same number as en; above, fr gave 0 because the
    // reload had already turned it into zh.
    EXPECT_EQ(AppLanguage::GetLanguageNumber("fr"), 2);
}

TEST(AppLanguage, WebLanguageCodes) {
    // ja and ko become jp and kr, and a code with no counterpart, such as de or an empty one,
    // gives zh-CN.
    const std::pair<const char*, const char*> cases[] = {{"zh", "zh-CN"},    {"ja", "jp"}, {"ko", "kr"},
                                                         {"zh_TW", "zh-TW"}, {"en", "en"}, {"de", "zh-CN"},
                                                         {"", "zh-CN"}};
    for (const auto& [code, web] : cases) EXPECT_EQ(GetWebLanguageCode(code), web) << code;
}

TEST_F(AppLanguageTest, EveryBuiltInTextSurvivesThePackFile) {
    // Texts with leading or trailing blanks or line breaks would come back changed from an INI.
    std::string path = Path("Language/zh.ini").string();
    ASSERT_TRUE(AppLanguage::WriteDefaultPack(path));
    ASSERT_TRUE(Lang()->LoadLanguage("zh"));
    // The "?" default makes an id that is missing from the written pack fail the comparison.
    for (const auto& e : StringTexts::All()) EXPECT_EQ(Lang()->GetText("String", e.id, "?"), e.text) << e.id;
}

TEST(AppLanguage, ScaleFactorsComeFromTheInstalledProbes) {
    AppLanguage* lang = AppLanguage::GetInstance();
    double observed = 0;
    AppLanguage::SetFontScaleObserver([&](double s) { observed = s; });
    // The first probe supplies the system scale and the second the dots per inch, where 96 stands
    // for a scale of 1: 120 / 96 is 1.25.
    AppLanguage::SetDisplayProbes([] { return 1.25; }, [] { return 120; });
    EXPECT_DOUBLE_EQ(lang->CalcSystemScale(), 1.25);
    EXPECT_DOUBLE_EQ(lang->CalcFontEnlargeScale("zh", 0), 1.25);
    EXPECT_DOUBLE_EQ(observed, 1.25);
    // A dpi passed by the caller takes the place of the probe, which the 0 above left in charge:
    // 144 / 96 is 1.5.
    EXPECT_DOUBLE_EQ(lang->CalcFontEnlargeScale("zh", 144), 1.5);

    // Results that are negative or zero are unusable as a scale and give 1.0.
    AppLanguage::SetDisplayProbes([] { return -1.0; }, [] { return 0; });
    EXPECT_DOUBLE_EQ(lang->CalcSystemScale(), 1.0);
    EXPECT_DOUBLE_EQ(lang->CalcFontEnlargeScale("zh", 0), 1.0);
    AppLanguage::SetDisplayProbes(nullptr, nullptr);
    AppLanguage::SetFontScaleObserver(nullptr);

    double old = lang->GetSystemScale();
    // The comparison has a small tolerance: 0.0005 away from 1.25 still counts, 0.002 does not.
    lang->SetSystemScale(1.2505);
    EXPECT_TRUE(lang->IsSystemScale125());
    lang->SetSystemScale(1.252);
    EXPECT_FALSE(lang->IsSystemScale125());
    lang->SetSystemScale(old);
}

}  // namespace
