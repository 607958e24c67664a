// Language packs as they arrive from outside: whatever a pack gets wrong falls back to the built-in
// text of that key, the pack gets one log line, and nothing stops the program.

#include <random>

#include "Common/config/ConfigTestFixture.h"
#include "Common/language/LanguagePack.h"
#include "Common/language/StringTexts.h"
#include "Common/language/TextRegistry.h"

namespace {

using namespace configtest;

// The section "String" in full, with every text replaced by "T<id>", and the given lines added.
std::string FullStringPack(const std::string& extra = "", int drop = 0) {
    std::string text = "[String]\n" + extra;
    for (const auto& e : StringTexts::All())
        if (e.id != drop) text += std::to_string(e.id) + "=T" + std::to_string(e.id) + "\n";
    return text;
}

struct Lookup {
    const char* key;
    const char* def;
    std::string expected;
};

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Lookup> lookups;
    const char* logged;  // part of the pack's one log line; "" for none
    bool loads = true;
};

TEST(LanguagePackTest, BadPacksFallBackPerKeyWithOneLogLine) {
    std::string invalidUtf8 =
        "[String]\n10044=\xC3\x28 broken\n10088=\xED\xA0\x80 surrogate\n10089=\xC0\xAF\n10048=ok\n";
    const char nulPack[] = "[String]\n10044=a\0b\n10048=ok\n";
    std::string withNul(nulPack, sizeof nulPack - 1);
    std::string huge = FullStringPack() + std::string(10u << 20, 'x');
    const Case cases[] = {
        {"complete", FullStringPack(), {{"10044", "默认", "T10044"}, {"10088", "默认", "T10088"}}, ""},
        {"byte-order mark and CR LF",
         "\xEF\xBB\xBF"
         "[String]\r\n10044=Notice\r\n10088=Tip  \r\n",
         {{"10044", "默认", "Notice"}, {"10088", "默认", "Tip"}},
         "texts missing"},
        {"one key missing",
         FullStringPack("", 10088),
         {{"10088", "提示", "提示"}, {"10044", "默认", "T10044"}},
         "1 texts missing (built-in texts stand in), 0 unknown keys"},
        {"extra keys",
         FullStringPack("99999=x\nabc=y\n"),
         {{"99999", "默认", "x"}},
         "0 texts missing (built-in texts stand in), 2 unknown keys"},
        {"duplicate keys: the first wins",
         FullStringPack("10044=First\n10044=Second\n"),
         {{"10044", "默认", "First"}},
         "2 repeated keys"},
        {"broken lines",
         "10044=before any section\n[String\n10044=below a broken header\n[String]\nno equals sign\n=no key\n"
         "10088=Tip\n[]\n10089=below a header without a name\n[String] trailing\n",
         {{"10044", "默认", "默认"}, {"10088", "默认", "Tip"}, {"10089", "默认", "默认"}},
         "8 broken lines"},
        {"invalid UTF-8",
         invalidUtf8,
         {{"10044", "默认", "默认"},
          {"10088", "默认", "默认"},
          {"10089", "默认", "默认"},
          {"10048", "默认", "ok"}},
         "3 lines not UTF-8"},
        {"a NUL byte", withNul, {{"10044", "默认", "默认"}, {"10048", "默认", "ok"}}, "1 lines not UTF-8"},
        {"escapes and quoted blanks",
         "[String]\n10044=\"  Two\\nlines\\t\\\\ and \\q  \"\n10088=\"\"\n10089=\"\n",
         {{"10044", "默认", "  Two\nlines\t\\ and \\q  "}, {"10088", "默认", ""}, {"10089", "默认", "\""}},
         "texts missing"},
        {"10 MB", huge, {{"10044", "默认", "默认"}}, "too large", false},
        {"empty file", "", {{"10044", "默认", "默认"}}, "texts missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolderScope folder;  // a pack path of its own: each is logged once
        WriteBytes(folder.dir / "Language/en.ini", c.bytes);
        LogCapture log;
        AppLanguage* lang = AppLanguage::GetInstance();
        EXPECT_EQ(lang->LoadLanguage("en"), c.loads);
        EXPECT_EQ(lang->LoadLanguage("en"), c.loads);  // loaded again: no second line
        for (const auto& l : c.lookups) EXPECT_EQ(lang->GetText("String", l.key, l.def), l.expected) << l.key;
        const auto lines = log.Lines("Language/en.ini");
        if (std::string(c.logged).empty()) {
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        }
    }
    ProgramFolderScope folder;
    AppLanguage::GetInstance()->ReloadFromSettings();
}

TEST(LanguagePackTest, UnknownLanguageCodeReadsTheChinesePack) {
    ProgramFolderScope folder;
    WriteBytes(folder.dir / "Language/zh.ini", "[String]\n10044=中文包\n");
    WriteBytes(folder.dir / "Language/fr.ini", "[String]\n10044=Avis\n");
    AppLanguage* lang = AppLanguage::GetInstance();
    for (const char* code : {"fr", "", "EN", "../zh", "zh_TW/../../x"}) {
        lang->LoadLanguage(code);
        EXPECT_EQ(lang->GetLanguage(), "zh") << code;
        EXPECT_EQ(lang->GetText("String", "10044", "默认"), "中文包") << code;
    }
    lang->ReloadFromSettings();
}

TEST(LanguagePackTest, EscapedTextsComeBackUnchanged) {
    const std::string texts[] = {"",   " 上线了",   "a\r\nb",      "\"quoted\"",
                                 "\"", "tab\there", "back\\slash", "ends with \\",
                                 "  ", "x\\ny",     "%s=%d",       "[not a header]"};
    std::string bytes = "[S]\n";
    for (size_t i = 0; i < std::size(texts); ++i)
        bytes += std::to_string(10000 + i) + "=" + LanguagePack::EscapeText(texts[i]) + "\n";
    const LanguagePack pack = LanguagePack::Parse(bytes);
    EXPECT_TRUE(pack.GetProblems().empty());
    for (size_t i = 0; i < std::size(texts); ++i) {
        const std::string* t = pack.Find("s", std::to_string(10000 + i));
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(*t, texts[i]) << i;
    }
}

TEST(LanguagePackTest, SectionsMergeAndFindAnyKeepsFileOrder) {
    const LanguagePack pack =
        LanguagePack::Parse("[TOne]\n51409=\n[TTwo]\n51409=Second\n[tone]\n10000=merged\n51409=late\n");
    ASSERT_EQ(pack.Sections().size(), 2u);
    EXPECT_EQ(pack.Sections()[0].name, "TOne");
    ASSERT_TRUE(pack.Find("TONE", "10000"));
    EXPECT_EQ(*pack.Find("TONE", "10000"), "merged");
    EXPECT_EQ(*pack.Find("TOne", "51409"), "");  // the first text of the key, empty as it is
    ASSERT_TRUE(pack.FindAny("51409"));
    EXPECT_EQ(*pack.FindAny("51409"), "Second");  // the first non-empty one
    EXPECT_EQ(pack.GetProblems().duplicateKeys, 1);
    EXPECT_EQ(pack.FindAny("99999"), nullptr);
}

TEST(LanguagePackTest, RandomBytesNeverBreakTheReader) {
    std::mt19937 random(34);
    const std::string pieces[] = {"[",
                                  "]",
                                  "=",
                                  "\n",
                                  "\r\n",
                                  "\\",
                                  "\"",
                                  "String",
                                  "10044",
                                  "\xE4\xB8\xAD",
                                  "\xC3",
                                  "\xFF",
                                  std::string(1, '\0'),
                                  " ",
                                  ";",
                                  "#"};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int n = static_cast<int>(random() % 64);
        for (int i = 0; i < n; ++i) bytes += pieces[random() % std::size(pieces)];
        const LanguagePack pack = LanguagePack::Parse(bytes);
        for (const auto& s : pack.Sections())
            for (const auto& [key, text] : s.entries) EXPECT_EQ(pack.Find(s.name, key), &text);
    }
}

TEST(LanguagePackTest, TheRegistryAlwaysHoldsTheSharedTable) {
    const auto tables = TextRegistry::Tables();
    ASSERT_FALSE(tables.empty());
    EXPECT_STREQ(tables[0].section, "String");
    EXPECT_EQ(tables[0].count, StringTexts::All().size());
    const TextEntry* columns = TextRegistry::Find("STRING", "10000");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->form, TextForm::Columns);
    EXPECT_EQ(TextRegistry::Find("String", "99999"), nullptr);
    // The same table again adds nothing; another table for a registered section is refused.
    TextRegistry::Add(tables[0]);
    static const TextEntry other[] = {{"10000", "别的"}};
    {
        LogCapture log;
        TextRegistry::Add(MakeTextTable("string", other));
        EXPECT_EQ(log.Lines("second text table").size(), 1u);
    }
    EXPECT_EQ(TextRegistry::Tables().size(), tables.size());
    EXPECT_EQ(TextRegistry::Find("String", "10000"), columns);
    // A text asked for by section and key alone: the pack's, else the registered default.
    ProgramFolderScope folder;
    AppLanguage* lang = AppLanguage::GetInstance();
    lang->LoadLanguage("zh");
    EXPECT_EQ(lang->Text("string", 10088), "提示");
    EXPECT_EQ(lang->Text("TNoSuchForm", 10088), "");
    WriteBytes(folder.dir / "Language/zh.ini", "[String]\n10088=包里的\n");
    lang->LoadLanguage("zh");
    EXPECT_EQ(lang->Text("String", 10088), "包里的");
    AppLanguage::GetInstance()->ReloadFromSettings();
}

}  // namespace
