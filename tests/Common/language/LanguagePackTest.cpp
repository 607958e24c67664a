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
    // The extra lines go in directly below the header, ahead of the generated ones, so under the
    // first-wins rule they beat them. With 10044=First and 10044=Second added, First is kept, and
    // both Second and the generated T10044 count as repeats, which gives 2.
    std::string text = "[String]\n" + extra;
    // Leaving out one id makes the pack one text short. The default 0 has to match no id in the
    // table, or the complete pack would log a missing text.
    for (const auto& e : StringTexts::All())
        if (e.id != drop) text += std::to_string(e.id) + "=T" + std::to_string(e.id) + "\n";
    return text;
}

// One GetText call on the section "String". def is the default passed in, so an expected value
// equal to def means the pack supplied nothing for the key.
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
    // What LoadLanguage must return. It is false just for the two packs over the size bound;
    // damaged lines, missing texts and even an empty file still count as loaded.
    bool loads = true;
};

TEST(LanguagePackTest, BadPacksFallBackPerKeyWithOneLogLine) {
    // C3 is followed by an ASCII byte, ED A0 80 encodes a surrogate and C0 AF is an overlong form.
    // Those three lines are dropped one by one, and 10048 after them must still be read.
    std::string invalidUtf8 =
        "[String]\n10044=\xC3\x28 broken\n10088=\xED\xA0\x80 surrogate\n10089=\xC0\xAF\n10048=ok\n";
    const char nulPack[] = "[String]\n10044=a\0b\n10048=ok\n";
    // The explicit length carries the embedded NUL into the string, where construction from a
    // plain pointer would stop after "10044=a". The minus 1 leaves off the literal's own
    // terminator.
    std::string withNul(nulPack, sizeof nulPack - 1);
    // A valid section stands in front of the 10485760 filler bytes. Falling back for 10044
    // therefore shows that an oversized pack is refused whole, not read as far as the bound.
    std::string huge = FullStringPack() + std::string(10u << 20, 'x');
    // Packs of exactly the bound and one byte over it, filled up with a comment.
    std::string atBound = FullStringPack() + ";";
    // The minus 1 leaves room for the closing newline, so the total is exactly kMaxBytes. The
    // subtraction is unsigned and needs the section to be shorter than the bound. The filler
    // continues the ";" line, so it is not counted as a broken line.
    atBound += std::string(LanguagePack::kMaxBytes - atBound.size() - 1, 'x') + "\n";
    std::string overBound = atBound + "\n";
    // The counts in the expected log text follow from the bytes. The 8 broken lines are: a key
    // before any section, an unclosed header, the key below it, a line without "=", a line without
    // a key, "[]", the key below that, and a header with trailing text. 10089 is among them
    // because "[]" ends the section before it. Unknown keys are counted too, yet 99999 can still
    // be looked up.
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
        {"exactly the largest size", atBound, {{"10044", "默认", "T10044"}}, ""},
        {"one byte over the largest size", overBound, {{"10044", "默认", "默认"}}, "too large", false},
        {"empty file", "", {{"10044", "默认", "默认"}}, "texts missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolderScope folder;  // a pack path of its own: each is logged once
        WriteBytes(folder.dir / "Language/en.ini", c.bytes);
        // Capturing starts before the first load, since that is the call expected to write the
        // line.
        LogCapture log;
        AppLanguage* lang = AppLanguage::GetInstance();
        EXPECT_EQ(lang->LoadLanguage("en"), c.loads);
        EXPECT_EQ(lang->LoadLanguage("en"), c.loads);  // loaded again: no second line
        for (const auto& l : c.lookups) EXPECT_EQ(lang->GetText("String", l.key, l.def), l.expected) << l.key;
        // Filtering by the pack's path keeps log lines about other things out of the count.
        const auto lines = log.Lines("Language/en.ini");
        if (std::string(c.logged).empty()) {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            // ASSERT leaves the test on a mismatch, so lines[0] is not read unless the line
            // exists.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        }
    }
    ProgramFolderScope folder;
    // The language object is shared by the tests in this program, so it is reloaded from a fresh
    // folder and not left on the last case's pack.
    AppLanguage::GetInstance()->ReloadFromSettings();
}

TEST(LanguagePackTest, UnknownLanguageCodeReadsTheChinesePack) {
    ProgramFolderScope folder;
    WriteBytes(folder.dir / "Language/zh.ini", "[String]\n10044=中文包\n");
    // The French pack does exist. Getting the Chinese text for "fr" thus shows that the code
    // itself is not accepted, not that a file was missing.
    WriteBytes(folder.dir / "Language/fr.ini", "[String]\n10044=Avis\n");
    AppLanguage* lang = AppLanguage::GetInstance();
    // "EN" shows that codes are matched with their case, and the codes with path parts must be
    // handled like any other unknown code. GetLanguage has to report "zh", not the code asked for.
    for (const char* code : {"fr", "", "EN", "../zh", "zh_TW/../../x"}) {
        lang->LoadLanguage(code);
        EXPECT_EQ(lang->GetLanguage(), "zh") << code;
        EXPECT_EQ(lang->GetText("String", "10044", "默认"), "中文包") << code;
    }
    lang->ReloadFromSettings();
}

TEST(LanguagePackTest, EscapedTextsComeBackUnchanged) {
    // Texts that a plain key=value line would alter: outer blanks, line breaks, quotes and
    // backslashes. "x\\ny" holds a backslash and an n, and must not come back with a line break.
    const std::string texts[] = {"",   " 上线了",   "a\r\nb",      "\"quoted\"",
                                 "\"", "tab\there", "back\\slash", "ends with \\",
                                 "  ", "x\\ny",     "%s=%d",       "[not a header]"};
    std::string bytes = "[S]\n";
    for (size_t i = 0; i < std::size(texts); ++i)
        bytes += std::to_string(10000 + i) + "=" + LanguagePack::EscapeText(texts[i]) + "\n";
    const LanguagePack pack = LanguagePack::Parse(bytes);
    // A line break left raw by EscapeText would show here: "a\r\nb" would split, and its second
    // half has no equals sign.
    EXPECT_TRUE(pack.GetProblems().empty());
    for (size_t i = 0; i < std::size(texts); ++i) {
        const std::string* t = pack.Find("s", std::to_string(10000 + i));
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(*t, texts[i]) << i;
    }
}

// Each text on its own line after some ASCII (so the check meets it at every place of an
// eight-byte word): read as it is when it is clean UTF-8, else the line counted and skipped.
TEST(LanguagePackTest, OnlyCleanUtf8LinesAreRead) {
    // text is a std::string so that the NUL row keeps all 5 of its bytes.
    struct Utf8Case {
        const char* name;
        std::string text;
        bool clean;
    };
    // Valid and invalid rows sit on both sides of each limit: E0 A0 80 is U+0800, while E0 9F BF
    // would be U+07FF, which fits in two bytes. The literals ending before "A" are split because A
    // is a hex digit and would otherwise join the escape.
    const Utf8Case cases[] = {
        {"ASCII", "plain text, long enough for a few words", true},
        {"two bytes", "\xC3\xA9", true},
        {"three bytes", "\xE4\xB8\xAD\xE6\x96\x87", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"lowest three-byte form", "\xE0\xA0\x80", true},
        {"last before the surrogates", "\xED\x9F\xBF", true},
        {"first after the surrogates", "\xEE\x80\x80", true},
        {"lowest four-byte form", "\xF0\x90\x80\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"overlong two bytes C0", "\xC0\xAF", false},
        {"overlong two bytes C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"first surrogate", "\xED\xA0\x80", false},
        {"last surrogate", "\xED\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"lead FF", "\xFF", false},
        {"lone continuation byte", "\x80", false},
        {"two bytes cut at the line end", "\xC3", false},
        {"three bytes cut at the line end", "\xE4\xB8", false},
        {"four bytes cut at the line end", "\xF0\x9F\x98", false},
        {"three bytes cut by ASCII",
         "\xE4\xB8"
         "A",
         false},
        {"four bytes with a bad last byte",
         "\xF0\x9F\x98"
         "A",
         false},
        {"two bytes with a bad second byte", "\xC3\xC3", false},
        {"NUL", std::string("ab\0cd", 5), false},
    };
    for (const auto& c : cases) {
        for (size_t lead = 0; lead <= 9; ++lead) {
            // With the empty tail the sequence ends right at the line break; with the other, more
            // ASCII follows it.
            for (const char* tail : {"", "abcdefghij"}) {
                const std::string text = std::string(lead, 'a') + c.text + tail;
                SCOPED_TRACE(std::string(c.name) + ", after " + std::to_string(lead) + " bytes, tail " +
                             tail);
                const LanguagePack pack = LanguagePack::Parse("[S]\nk=" + text + "\nok=1\n");
                // The count is per line, not per byte: C3 C3 has two bad bytes and still adds 1.
                EXPECT_EQ(pack.GetProblems().invalidUtf8, c.clean ? 0 : 1);
                const std::string* read = pack.Find("S", "k");
                if (c.clean) {
                    ASSERT_TRUE(read);
                    EXPECT_EQ(*read, text);
                } else {
                    EXPECT_EQ(read, nullptr);
                }
                ASSERT_TRUE(pack.Find("S", "ok"));  // the next line read as usual
            }
        }
    }
}

// Names that differ in case only are one name; names that differ in any other way (the
// characters next to the letters in ASCII, bytes above ASCII, one byte of a long name) are two.
TEST(LanguagePackTest, NamesCompareWithoutCaseOnly) {
    const std::pair<std::string, std::string> same[] = {
        {"a", "A"},
        {"Zz", "zZ"},
        {"abc", "ABC"},
        {"IDC_OK", "idc_ok"},
        {"ButtonCancel", "BUTTONCANCEL"},
        {"a_Long_Name_Of_Twenty1", "A_LONG_NAME_OF_TWENTY1"},
        {"\xC3\xA9x", "\xC3\xA9X"},
    };
    // The first pairs differ just in bit 0x20, the bit that separates upper from lower case
    // letters: "@" is 0x40 and "`" is 0x60. Folding that bit in all bytes would merge them. The
    // longer pairs differ in a single late byte, such as the ninth or the seventeenth.
    const std::pair<std::string, std::string> different[] = {
        {"@", "`"},
        {"a[", "a{"},
        {"a]", "a}"},
        {"x^", "x~"},
        {"\xC3\x84", "\xC3\xA4"},
        {"ab", "ba"},
        {"abcdefgh", "abcdefgi"},
        {"abcdefghi", "abcdefgHj"},
        {"abcdefghijklmnopq", "abcdefghijklmnopr"},
        {"abcdefghijklmnopz", "abcdefghXjklmnopz"},
        {"1234567", "1234568"},
        {"10044", "10045"},
    };
    std::string bytes = "[Sec]\n";
    int n = 0;
    // Both spellings are written but n advances once per pair, so the 7 pairs take 0 to 6 and the
    // next list starts at 7. The second spelling's "again" must lose.
    for (const auto& [a, b] : same) bytes += a + "=" + std::to_string(n++) + "\n" + b + "=again\n";
    for (const auto& [a, b] : different) {
        bytes += a + "=" + std::to_string(n++) + "\n";
        bytes += b + "=" + std::to_string(n++) + "\n";
    }
    const LanguagePack pack = LanguagePack::Parse(bytes);
    // An exact count also proves that no pair from the other list was merged.
    EXPECT_EQ(pack.GetProblems().duplicateKeys, static_cast<int>(std::size(same)));
    n = 0;
    for (const auto& [a, b] : same) {
        // Looked up by the second spelling, the key must give the text written under the first.
        const std::string* t = pack.Find("SEC", b);
        ASSERT_TRUE(t) << b;
        EXPECT_EQ(*t, std::to_string(n++)) << b;
    }
    for (const auto& [a, b] : different) {
        for (const auto& key : {a, b}) {
            const std::string* t = pack.Find("sec", key);
            ASSERT_TRUE(t) << key;
            EXPECT_EQ(*t, std::to_string(n++)) << key;
        }
    }
    EXPECT_EQ(pack.FindSection("sEC"), &pack.Sections()[0]);
    EXPECT_EQ(pack.FindSection("Se"), nullptr);
    // A name passed to Find is not trimmed: the trailing blank makes it another name.
    EXPECT_EQ(pack.Find("Sec", "abcdefgh "), nullptr);
}

// Many sections, each written twice: every key found in its own section with its first text,
// the entries in file order, the later texts counted.
TEST(LanguagePackTest, ManyKeysInSectionsWrittenTwice) {
    std::string bytes;
    for (int round = 0; round < 2; ++round) {
        for (int s = 0; s < 40; ++s) {
            bytes += (round ? "[section" : "[Section") + std::to_string(s) + "]\n";
            // Round 0 writes Key0 to Key299 and round 1 writes Key100 to Key399. The 200 keys from
            // 100 to 299 therefore repeat in each of the 40 sections, leaving 400 distinct ones.
            for (int k = round * 100; k < 300 + round * 100; ++k)
                bytes += "Key" + std::to_string(k) + "=" + std::to_string(s) + "/" + std::to_string(k) +
                         (round ? "late" : "") + "\n";
        }
    }
    const LanguagePack pack = LanguagePack::Parse(bytes);
    EXPECT_EQ(pack.GetProblems().duplicateKeys, 40 * 200);
    ASSERT_EQ(pack.Sections().size(), 40u);
    for (int s = 0; s < 40; ++s) {
        const LanguagePack::Section* section = pack.FindSection("SECTION" + std::to_string(s));
        // Comparing addresses shows that the differently cased second header reopened the first
        // section and that sections keep the order of their first appearance.
        ASSERT_EQ(section, &pack.Sections()[static_cast<size_t>(s)]);
        ASSERT_EQ(section->entries.size(), 400u);
        for (int k = 0; k < 400; ++k) {
            const auto& [key, text] = section->entries[static_cast<size_t>(k)];
            EXPECT_EQ(key, "Key" + std::to_string(k));
            // Keys 100 to 299 keep their round 0 text, so "late" starts at 300.
            EXPECT_EQ(text, std::to_string(s) + "/" + std::to_string(k) + (k >= 300 ? "late" : ""));
            EXPECT_EQ(pack.FindKey(*section, "kEY" + std::to_string(k)), static_cast<size_t>(k));
        }
        EXPECT_EQ(pack.FindKey(*section, "Key400"), std::string::npos);
    }
}

TEST(LanguagePackTest, UnescapeReadsEachEscapeOnce) {
    // C++ takes one level of backslashes off these literals first: "\\\\n" is two backslashes and
    // an n. Reading left to right gives one backslash and a plain n; replacing \n before the pairs
    // would produce a line break instead.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\\nb", "a\nb"},
        {"\\r\\t\\\\", "\r\t\\"},
        {"ends with \\", "ends with \\"},
        {"\\\\\\", "\\\\"},   // a pair, then one at the end
        {"\\\\n", "\\n"},     // the pair first
        {"\\q\\n", "\\q\n"},  // kept, and what follows read as usual
        {"\\\\\\n", "\\\n"},
        {"\"  quoted \\t \"", "  quoted \t "},
        {"\"", "\""},
        {"\"\"", ""},
    };
    for (const auto& [written, text] : cases) EXPECT_EQ(LanguagePack::UnescapeText(written), text) << written;
}

TEST(LanguagePackTest, SectionsMergeAndFindAnyKeepsFileOrder) {
    // [tone] joins [TOne], leaving two sections, and its 51409=late is the one duplicate, because
    // the empty text before it already holds the key.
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
    // The fixed seed and the plain % keep the input the same on each run and with each standard
    // library, so a failing round can be repeated.
    std::mt19937 random(34);
    // Fragments with a meaning to the reader reach its branches far more often than random bytes
    // would. The NUL is built with a length, since a literal would give an empty string.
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
        // Between 0 and 63 pieces, so empty input can occur too.
        const int n = static_cast<int>(random() % 64);
        for (int i = 0; i < n; ++i) bytes += pieces[random() % std::size(pieces)];
        const LanguagePack pack = LanguagePack::Parse(bytes);
        // Finding each entry by its own names must lead to that same object. A key stored twice in
        // a section, or two sections of one name, would give another address.
        for (const auto& s : pack.Sections())
            for (const auto& [key, text] : s.entries) EXPECT_EQ(pack.Find(s.name, key), &text);
    }
}

TEST(LanguagePackTest, TheRegistryAlwaysHoldsTheSharedTable) {
    const auto tables = TextRegistry::Tables();
    ASSERT_FALSE(tables.empty());
    EXPECT_STREQ(tables[0].section, "String");
    EXPECT_EQ(tables[0].count, StringTexts::All().size());
    // The address is kept so that the checks after the refused table can show the entry was not
    // replaced.
    const TextEntry* columns = TextRegistry::Find("STRING", "10000");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->form, TextForm::Columns);
    EXPECT_EQ(TextRegistry::Find("String", "99999"), nullptr);
    // The same table again adds nothing; another table for a registered section is refused.
    TextRegistry::Add(tables[0]);
    // Same key, different text: had this table been taken, the lookup of 10000 could change.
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
    // The folder holds no pack yet, so the text expected next is the registered default; a section
    // known to neither side gives an empty string.
    lang->LoadLanguage("zh");
    EXPECT_EQ(lang->Text("string", 10088), "提示");
    EXPECT_EQ(lang->Text("TNoSuchForm", 10088), "");
    WriteBytes(folder.dir / "Language/zh.ini", "[String]\n10088=包里的\n");
    // The file was written after the first load, so loading the same language again has to read it
    // afresh.
    lang->LoadLanguage("zh");
    EXPECT_EQ(lang->Text("String", 10088), "包里的");
    AppLanguage::GetInstance()->ReloadFromSettings();
}

}  // namespace
