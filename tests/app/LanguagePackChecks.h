/*
 * Compares a parsed language pack with the registered built-in texts and gathers each departure as
 * a readable line instead of stopping at the first. PackFaults drives the work from the outside
 * in: parse problems, section names, key names, each text by its form, and last the agreement
 * between the column texts. The small helpers above it cut a text into comparable pieces, so pack
 * and default go through the same splitting. Nothing is kept between calls except constant tables
 * built on first use. An empty result means the pack passed.
 */
#pragma once
// What a language pack must hold to stand in for the built-in texts: exactly the registered
// sections and keys in their order, a text wherever the default has one, the same placeholders,
// data texts in the form the code reads them, and characters of the pack's script.

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Common/Utf16.h"
#include "Common/language/LanguagePack.h"
#include "Common/language/StringTexts.h"
#include "Common/language/TextRegistry.h"

namespace packchecks {

// printf forms in their order ("%s", "%d", "%.2f"), then the others as a sorted list: "(0)".."(9)",
// "{0}".., "@v", "@op".
inline std::pair<std::vector<std::string>, std::vector<std::string>> Placeholders(const std::string& text) {
    // "%%" is matched as a form of its own, so in "100%%d" the second percent sign cannot start a
    // false "%d".
    static const std::regex kPrintf(R"re(%(?:%|[-+ #0]*\d*(?:\.\d+)?l{0,2}[sdiuxXfgc]))re");
    static const std::regex kOther(R"re(\(\d\)|\{\d+\}|@(?:v|op)\b)re");
    std::vector<std::string> printfForms, others;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPrintf); it != std::sregex_iterator();
         ++it)
        printfForms.push_back(it->str());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kOther); it != std::sregex_iterator(); ++it)
        others.push_back(it->str());
    // Numbered and named marks may move within a translated sentence, so "{1} / {0}" equals "{0} /
    // {1}". The printf forms stay unsorted because their arguments are taken by position: swapping
    // "%s" and "%d" must show as a difference.
    std::sort(others.begin(), others.end());
    return {printfForms, others};
}

inline std::vector<std::string> Split(const std::string& s, char by) {
    // Starting with one empty item makes n separators give n + 1 items: "a||b" gives three, and an
    // empty text gives one empty item, not none.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == by)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// "name=width" pairs; false when the text is not in that form.
inline bool ColumnPairs(const std::string& text, std::vector<std::pair<std::string, std::string>>& pairs) {
    pairs.clear();
    for (const auto& item : Split(text, ',')) {
        // The last equals sign divides the item, so a caption may hold one itself: "a=b=80" is the
        // caption "a=b" with the width 80. An empty text fails here, since its single item has no
        // equals sign.
        const size_t eq = item.rfind('=');
        if (eq == std::string::npos) return false;
        const std::string width = item.substr(eq + 1);
        // Digits only, and the width stays text: "080" and "80" count as different when compared
        // later.
        if (width.empty() || width.find_first_not_of("0123456789") != std::string::npos) return false;
        pairs.emplace_back(item.substr(0, eq), width);
    }
    return true;
}

inline bool HasHan(const std::string& text) {
    // Works on single UTF-16 units, so only the two ranges tested below count; kana and Hangul lie
    // outside them.
    for (char16_t c : Utf16::ToUtf16(text))
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return true;
    return false;
}

// Simplified forms that neither Traditional Chinese nor Japanese writes.
inline const std::u16string& SimplifiedOnly() {
    // Searched one UTF-16 unit at a time, so a character added here must fit in one unit. The same
    // list serves zh_TW and ja, so a character that either of them writes would fail good texts.
    static const std::u16string chars =
        u"这们时说对发设开关话务员请选删传输网络录历图标览显复监评转门问间题页码预项读费进还边过认识记讯语误"
        u"软载钟错键闭阅隐额风飞马验无为东乐书买产亲众师帐习欢汉电种笔简类纠红级纸线组细终绍经结统续维编罗"
        u"联脑节药获规视觉订计让议讲许论访证词译试该详谁调谈谢负财责货质购贵车轮轻较辑达运远连适递邮针钱铁"
        u"银链销锁长闪闲队阳际陆难顶顺顾领频颜饭饮馆齐两么义亿仪价优则创别办动劳华协单卖压变";
    return chars;
}

inline std::string Where(const TextTable& t, const TextEntry& e) {
    return std::string("[") + t.section + "] " + e.key;
}

// The faults of a pack of the language `code` against the registered texts; empty when none.
inline std::vector<std::string> PackFaults(const std::string& code, const LanguagePack& pack) {
    std::vector<std::string> faults;
    const auto& problems = pack.GetProblems();
    // Parse problems become a single fault, and the checks go on with whatever could be read.
    if (!problems.empty())
        faults.push_back("unreadable parts: " + std::to_string(problems.brokenLines) + " broken lines, " +
                         std::to_string(problems.invalidUtf8) + " not UTF-8, " +
                         std::to_string(problems.duplicateKeys) + " repeated keys" +
                         (problems.tooLarge ? ", too large" : ""));
    const auto tables = TextRegistry::Tables();
    // Sections: the registry's, in its order.
    std::vector<std::string> expected, present;
    for (const auto& t : tables) expected.push_back(t.section);
    for (const auto& s : pack.Sections()) present.push_back(s.name);
    if (expected != present) {
        std::set<std::string> e(expected.begin(), expected.end()), p(present.begin(), present.end());
        for (const auto& s : expected)
            if (!p.count(s)) faults.push_back("section missing: [" + s + "]");
        for (const auto& s : present)
            if (!e.count(s)) faults.push_back("section unknown: [" + s + "]");
        if (faults.empty()) faults.push_back("sections not in the registry's order");
    }
    // A code in neither group, such as "zh", gets no script check; its other checks are the same.
    const bool noHan = code == "en" || code == "ko";
    const bool traditional = code == "zh_TW" || code == "ja";
    for (const auto& t : tables) {
        const LanguagePack::Section* section = pack.FindSection(t.section);
        // An absent section was already named above; going on would need its entries.
        if (!section) continue;
        std::vector<std::string> keys, packKeys;
        for (std::size_t i = 0; i < t.count; ++i) keys.push_back(t.entries[i].key);
        for (const auto& [k, v] : section->entries) packKeys.push_back(k);
        if (keys != packKeys) {
            std::set<std::string> e(keys.begin(), keys.end()), p(packKeys.begin(), packKeys.end());
            for (const auto& k : keys)
                if (!p.count(k)) faults.push_back(std::string("key missing: [") + t.section + "] " + k);
            for (const auto& k : packKeys)
                if (!e.count(k)) faults.push_back(std::string("key unknown: [") + t.section + "] " + k);
            // Equal sets behind unequal lists leave the order as the difference: 1,2,3 against
            // 1,3,2.
            if (e == p)
                faults.push_back(std::string("keys not in the registry's order: [") + t.section + "]");
        }
        for (std::size_t i = 0; i < t.count; ++i) {
            const TextEntry& e = t.entries[i];
            const std::string* text = pack.Find(t.section, e.key);
            if (!text) continue;
            const std::string def = e.text;
            if (text->empty() && !def.empty()) faults.push_back("empty text: " + Where(t, e));
            if (Placeholders(*text) != Placeholders(def))
                faults.push_back("placeholders differ: " + Where(t, e));
            switch (e.form) {
                case TextForm::Columns: {
                    std::vector<std::pair<std::string, std::string>> a, b;
                    ColumnPairs(def, b);
                    // The counts must agree before the loop below indexes both lists; this break
                    // leaves the switch and so skips that loop.
                    if (!ColumnPairs(*text, a) || a.size() != b.size()) {
                        faults.push_back("column list out of form: " + Where(t, e));
                        break;
                    }
                    for (size_t c = 0; c < a.size(); ++c) {
                        // The grid's page looks for the blank column by its Chinese name.
                        const bool blank = b[c].first == "空白";
                        // Columns are matched by position. With the default "空白=20,姓名=80", the
                        // text "空白=20,Name=80" passes, while "Blank=20,Name=80" is reported for
                        // column 0.
                        if (a[c].second != b[c].second || (blank && a[c].first != "空白") ||
                            (!blank && a[c].first.empty() && !b[c].first.empty()))
                            faults.push_back("column " + std::to_string(c) + " differs: " + Where(t, e));
                    }
                    break;
                }
                case TextForm::Filter: {
                    const auto a = Split(*text, '|'), b = Split(def, '|');
                    bool same = a.size() == b.size();
                    // Captions and patterns alternate, so the odd positions must stay identical
                    // while the even ones may be translated: in "Text|*.txt|All|*.*" these are
                    // positions 1 and 3.
                    for (size_t p = 1; same && p < a.size(); p += 2) same = a[p] == b[p];
                    if (!same) faults.push_back("filter patterns differ: " + Where(t, e));
                    break;
                }
                case TextForm::List:
                    if (Split(*text, '|').size() != Split(def, '|').size())
                        faults.push_back("list count differs: " + Where(t, e));
                    break;
                case TextForm::Font:
                    // Applies even where the default is empty, which the general empty-text check
                    // lets through.
                    if (text->empty()) faults.push_back("no font family: " + Where(t, e));
                    break;
                case TextForm::Plain:
                    // Script is checked for plain texts only. A column list has to keep "空白" in
                    // each language, so this test would reject a correct English one.
                    if (noHan && HasHan(*text))
                        faults.push_back("Han characters in " + code + ": " + Where(t, e));
                    if (traditional) {
                        for (char16_t c : Utf16::ToUtf16(*text))
                            if (SimplifiedOnly().find(c) != std::u16string::npos) {
                                faults.push_back("simplified character in " + code + ": " + Where(t, e));
                                // Leaves the character loop only, so a text is reported once
                                // however many such characters it holds.
                                break;
                            }
                    }
                    break;
            }
        }
    }
    // The names of the two column lists are the pack's own column captions.
    const std::string* all = pack.Find("String", std::to_string(StringTexts::kAvailableGridColumns));
    const std::string* shown = pack.Find("String", std::to_string(StringTexts::kDefaultGridColumns));
    const std::string* idCaption = pack.Find("String", std::to_string(StringTexts::kVisitorIdCaption));
    std::vector<std::pair<std::string, std::string>> allPairs, shownPairs;
    // Runs only when both lists exist and parse. Names must match exactly: with "Name=80,Id=60"
    // available, a default of "Id=60" passes and "ID=60" is reported.
    if (all && shown && ColumnPairs(*all, allPairs) && ColumnPairs(*shown, shownPairs)) {
        std::set<std::string> names;
        for (const auto& p : allPairs) names.insert(p.first);
        for (const auto& p : shownPairs)
            if (!names.count(p.first)) faults.push_back("default column not among the columns: " + p.first);
        if (idCaption && !names.count(*idCaption))
            faults.push_back("visitor id caption not among the columns");
    }
    return faults;
}

}  // namespace packchecks
