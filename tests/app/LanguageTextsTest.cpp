// The text registry as the program's start-up fills it: every section and text the sources look
// up is registered with the same default, the shipped Chinese pack is the registry written out,
// and every pack present beside it holds the registered texts in their form.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/language/AppLanguage.h"
#include "Common/language/LanguagePack.h"
#include "Common/language/StringTexts.h"
#include "Common/language/TextRegistry.h"
#include "LanguagePackChecks.h"
#include "ProgramTestApp.h"
#include "SourceTextScan.h"
#include "app/InterfaceFont.h"
#include "app/ProgramTexts.h"
#include "forms/MainForm/PageModuleTexts.h"

namespace Quillmead::Vostrel {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VOSTREL_SOURCE_DIR;

void RegisterAllTexts() {
    RegisterProgramTexts();
    RegisterPageModuleTexts();
}

const sourcetexts::ScanResult& ScannedSources() {
    static const sourcetexts::ScanResult result = sourcetexts::Scan(kSource / "src");
    return result;
}

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Call sites that give an id another default than the one the registry keeps (the text of the
// window that shows it); each stays as its caller wrote it until that caller is changed.
struct SecondDefault {
    const char* section;
    const char* key;
    const char* text;
};
const SecondDefault kSecondDefaults[] = {
    {"String", "10044", "Vostrel"},                                            // call center, evaluation form
    {"String", "10045", "访客(0)已经离线,本次操作已取消。"},                   // agent's chat messages
    {"String", "10097", "访客(0)请求你语音视频对话,请选择接受或拒绝该请求."},  // a second request path
    {"String", "10214", "卡片消息"},                                           // down-message card text
    {"TOptimizeForm", "10002", "确定"},                                        // the form's own OK button
    {"TSendConfirmForm", "10000", "提示"},  // the agent's confirmation before sending
    // The subject manager: its read-only line, the tree's refusals, the import and export errors.
    {"TChatTitleManagerForm", "10002", "新建目录"},  // the same id names the new directories
    {"TChatTitleManagerForm", "10013", "您无修改业务主题的权限,请与管理员联系!"},
    {"TChatTitleManagerForm", "10036", "目录名不能为空!"},
    {"TChatTitleManagerForm", "10037", "业务主题不能为空!"},
    {"TChatTitleManagerForm", "10042", "导入主题出错:"},
    {"TChatTitleManagerForm", "10054", "导出主题出错:"},
};

bool IsSecondDefault(const sourcetexts::FoundText& t) {
    for (const auto& s : kSecondDefaults)
        if (t.section == s.section && t.key == s.key && t.def == s.text) return true;
    return false;
}

std::string Site(const sourcetexts::FoundText& t) {
    return t.file + ":" + std::to_string(t.line) + " [" + t.section + "] " + t.key;
}

TEST(TextScan, FindsDirectCallsHelpersTablesAndNothingInComments) {
    // A fixture pane: a header helper with a fixed section, a file-local helper, a constant key,
    // a table walked by a loop, a split literal; a comment, a computed key and a member section
    // are not texts the scan can tell.
    const auto result = sourcetexts::Scan(kSource / "tests/data/textscan");
    std::set<std::tuple<std::string, std::string, std::string>> found;
    for (const auto& t : result.texts) found.emplace(t.section, t.key, t.def);
    const std::set<std::tuple<std::string, std::string, std::string>> expected = {
        {"TSampleFrame", "10001", "标题"},
        {"TSampleFrame", "10002", "很长的提示"},
        {"TOtherForm", "10009", "别的窗口"},
        {"String", "10044", "Vostrel通知"},
        {"String", "10146", ""},
        {"TOtherForm", "10020", "第一行"},
        {"TOtherForm", "10021", "第二行"},
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(result.unresolved.size(), 2u) << "the computed key and the member's section";
}

TEST(TextRegistry, EverySectionTheSourcesLookUpIsRegistered) {
    RegisterAllTexts();
    std::set<std::string> missing;
    for (const auto& t : ScannedSources().texts)
        if (!t.section.empty() && !TextRegistry::HasSection(t.section))
            missing.insert(t.section + " (" + t.file + ")");
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "sections without a text table:" << list;
    // "String" and the sections of the start-up step's libraries and of the page module.
    for (const char* section :
         {"String", "TCustomMessageBox", "TLoginForm", "TMainForm", "TVisitorListFrame"})
        EXPECT_TRUE(TextRegistry::HasSection(section)) << section;
}

TEST(TextRegistry, EveryLiteralLookUpHasTheRegisteredDefault) {
    RegisterAllTexts();
    std::vector<std::string> faults;
    std::set<std::pair<std::string, std::string>> read;
    std::set<const SecondDefault*> secondsSeen;
    for (const auto& t : ScannedSources().texts) {
        if (t.section.empty()) continue;  // FindText: the first section that has the key
        const TextEntry* entry = TextRegistry::Find(t.section, t.key);
        read.emplace(t.section == "string" ? "String" : t.section, t.key);
        if (!entry) {
            faults.push_back("not registered: " + Site(t) + " \"" + t.def + "\"");
        } else if (!t.stringTable && t.def != entry->text) {
            if (IsSecondDefault(t)) {
                for (const auto& s : kSecondDefaults)
                    if (t.section == s.section && t.key == s.key && t.def == s.text) secondsSeen.insert(&s);
            } else {
                faults.push_back("default differs: " + Site(t) + " \"" + t.def + "\" against \"" +
                                 entry->text + "\"");
            }
        }
    }
    // A window text nobody looks up any more is one the translators would keep for nothing.
    for (const auto& table : TextRegistry::Tables()) {
        if (std::string(table.section) == "String") continue;  // also read through its constants
        // The canned-reply pages read theirs through the section each page names.
        if (std::string(table.section) == "TCompanyFaqManageFrame" ||
            std::string(table.section) == "TGrouplFaqManageFrame" ||
            std::string(table.section) == "TPersonalFaqManageFrame")
            continue;
        for (std::size_t i = 0; i < table.count; ++i)
            if (!read.count({table.section, table.entries[i].key}))
                faults.push_back(std::string("registered but never looked up: [") + table.section + "] " +
                                 table.entries[i].key);
    }
    for (const auto& s : kSecondDefaults)
        if (!secondsSeen.count(&s))
            faults.push_back(std::string("second default no longer used: [") + s.section + "] " + s.key);
    std::string list;
    for (const auto& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << list;
}

TEST(LanguagePacks, ShippedChinesePackIsTheRegistryWrittenOut) {
    RegisterAllTexts();
    const fs::path shipped = kSource / "data/Language/zh.ini";
    if (const char* regen = std::getenv("VOSTREL_WRITE_ZH_PACK"); regen && std::string(regen) == "1") {
        ASSERT_TRUE(AppLanguage::WriteDefaultPack(shipped.string()));
    }
    EXPECT_EQ(ReadFileBytes(shipped), AppLanguage::DefaultPackText())
        << "data/Language/zh.ini differs from the registered texts. Regenerate it with\n"
           "  VOSTREL_WRITE_ZH_PACK=1 <build>/tests/test_app "
           "--gtest_filter=LanguagePacks.ShippedChinesePackIsTheRegistryWrittenOut";
    // Every text comes back from the file unchanged, line breaks and edge blanks included.
    const LanguagePack pack = LanguagePack::Parse(AppLanguage::DefaultPackText());
    for (const auto& table : TextRegistry::Tables())
        for (std::size_t i = 0; i < table.count; ++i) {
            const std::string* text = pack.Find(table.section, table.entries[i].key);
            ASSERT_TRUE(text) << table.section << " " << table.entries[i].key;
            EXPECT_EQ(*text, table.entries[i].text) << table.section << " " << table.entries[i].key;
        }
}

TEST(LanguagePacks, EveryPackBesideTheProgramHoldsTheRegisteredTexts) {
    RegisterAllTexts();
    int checked = 0;
    for (const auto& file : fs::directory_iterator(kSource / "data/Language")) {
        if (file.path().extension() != ".ini") continue;
        const std::string code = file.path().stem().string();
        ASSERT_TRUE(AppLanguage::IsKnownLanguage(code)) << file.path() << " is no pack of a known language";
        const auto faults = packchecks::PackFaults(code, LanguagePack::Parse(ReadFileBytes(file.path())));
        std::string list;
        for (size_t i = 0; i < faults.size() && i < 40; ++i) list += "\n  " + faults[i];
        EXPECT_TRUE(faults.empty()) << file.path().filename() << ":" << list;
        ++checked;
    }
    EXPECT_GE(checked, 1) << "the Chinese pack at least";
}

// Each pack names the interface family of its script; the Chinese one names the program's
// default face, which a Linux desktop lacks. Where the named family is not installed (or draws
// no Han characters), the interface name stands for an installed CJK family, never for a face
// that would draw boxes.
TEST(LanguagePacks, InterfaceFontIsAnInstalledFamilyOfThePackScript) {
    ProgramTestApp();
    const QStringList installed = QFontDatabase::families();
    struct Case {
        const char* code;
        QFontDatabase::WritingSystem script;
        const char* override;  // the pack's family replaced by this one, when set
        const char* standsIn;  // what the interface name resolves to
    };
    const Case cases[] = {
        {"zh", QFontDatabase::SimplifiedChinese, nullptr, "Noto Sans CJK SC"},
        {"zh_TW", QFontDatabase::TraditionalChinese, nullptr, "Noto Sans CJK TC"},
        {"ja", QFontDatabase::Japanese, nullptr, "Noto Sans CJK JP"},
        {"ko", QFontDatabase::Korean, nullptr, "Noto Sans CJK KR"},
        {"en", QFontDatabase::Latin, nullptr, "Noto Sans CJK SC"},
        {"ja", QFontDatabase::Japanese, "No Such Gothic", "Noto Sans CJK SC"},
    };
    const QString interfaceName = QString::fromUtf8("微软雅黑");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const LanguagePack pack =
            LanguagePack::Parse(ReadFileBytes(kSource / "data/Language" / (std::string(c.code) + ".ini")));
        const std::string* text = pack.Find("String", std::to_string(StringTexts::kUiFontName));
        ASSERT_TRUE(text);
        const QString family = c.override ? QString::fromUtf8(c.override) : QString::fromStdString(*text);
        if (!c.override && std::string(c.code) != "zh") {
            EXPECT_TRUE(installed.contains(family)) << *text << " is not installed";
            EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(c.script)) << *text;
        }
        for (const char* name : {"Microsoft YaHei UI", "Microsoft YaHei", "微软雅黑"})
            QFont::removeSubstitutions(QString::fromUtf8(name));
        EXPECT_EQ(StandInForInterfaceFont(installed, family).toStdString(), c.standsIn);
        QFont face(interfaceName);
        face.setPixelSize(14);
        EXPECT_EQ(QFontInfo(face).family().toStdString(), c.standsIn);
        const QFontMetrics metrics(face);
        for (char32_t han : {U'中', U'體', U'语'}) EXPECT_TRUE(metrics.inFontUcs4(han)) << int(han);
    }
}

TEST(LanguagePacks, TheChecksCatchWhatATranslationCanBreak) {
    // The Chinese pack with one change each: the checks must name it.
    RegisterAllTexts();
    const std::string zh = AppLanguage::DefaultPackText();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = zh;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const LanguagePack zhPack = LanguagePack::Parse(zh);
    auto lineOf = [&](const std::string& section, int key) {
        const std::string* text = zhPack.Find(section, std::to_string(key));
        return std::to_string(key) + "=" + (text ? LanguagePack::EscapeText(*text) : std::string()) + "\n";
    };
    struct Case {
        const char* code;
        std::string pack;
        const char* fault;
    };
    const std::string header = "[TTrayFrame]\n";
    const Case cases[] = {
        {"zh", zh, ""},
        {"zh", replaced(lineOf("TTrayFrame", 10065), ""), "key missing: [TTrayFrame] 10065"},
        {"zh", replaced(header, header + "19999=多余\n"), "key unknown: [TTrayFrame] 19999"},
        {"zh", replaced(header, header + "10065=重复\n"), "repeated keys"},
        {"zh", replaced(lineOf("TTrayFrame", 10065), "10065=你当前正处于,暂时不能更改状态\n"),
         "placeholders differ: [TTrayFrame] 10065"},
        {"zh", replaced(lineOf("TTrayFrame", 10031), "10031=\n"), "empty text: [TTrayFrame] 10031"},
        {"zh", replaced("空白=26,访客ID=64,状态=80,姓名", "空白=26,访客ID=70,状态=80,姓名"),
         "column 1 differs"},
        {"zh", replaced("=空白=26,访客ID", "=Blank=26,访客ID"), "column 0 differs"},
        {"zh", replaced("所有文件(*.*)|*.*", "所有文件(*.*)|*"),
         "filter patterns differ: [TChromiumFrame] 10012"},
        {"en", replaced(lineOf("TTrayFrame", 10031), "10031=Close all bubbles 关闭\n"),
         "Han characters in en: [TTrayFrame] 10031"},
        {"zh_TW", replaced(lineOf("TTrayFrame", 10031), "10031=關閉所有冒泡这\n"),
         "simplified character in zh_TW: [TTrayFrame] 10031"},
        {"zh", replaced("[TTrayFrame]", "[TTrayFrameX]"), "section missing: [TTrayFrame]"},
    };
    for (const auto& c : cases) {
        const auto faults = packchecks::PackFaults(c.code, LanguagePack::Parse(c.pack));
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << all;
        } else {
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << "\nfound:\n" << all;
        }
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
