/*
 * Serves user-interface texts from the loaded pack with built-in ones as fallback, and turns
 * display measurements into scale factors. LoadLanguage reads, parses and checks a pack without
 * holding a lock, then swaps language and pack together under m_lock. A lookup takes its own
 * shared reference through Pack and searches after the lock is released, so a reload does not
 * disturb a search in progress. The probes and the observer are kept outside the object under
 * g_probeLock, because the constructor already calls them.
 */
#include "Common/language/AppLanguage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/language/LanguagePack.h"
#include "Common/language/StringTexts.h"
#include "Common/language/TextRegistry.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

std::mutex g_probeLock;
std::function<double()> g_systemScaleProbe;
std::function<int()> g_screenDpiProbe;
std::function<void(double)> g_fontScaleObserver;

// The position is the number GetLanguageNumber returns, and its loop bound of 5 is the length of
// this array, so a new code changes both. Matching is exact: "EN" is not a known code.
const char* const kLanguages[] = {"zh", "zh_TW", "en", "ja", "ko"};

}  // namespace

AppLanguage* AppLanguage::GetInstance() {
    static AppLanguage* instance = new AppLanguage();  // lives as long as the process
    return instance;
}

AppLanguage::AppLanguage() {
    // The probes and the observer run during this construction. One that called GetInstance itself
    // would re-enter the initialization of the static there, which is undefined behaviour.
    LoadLanguage(ReadConfiguredLanguage());
    m_systemScale = CalcSystemScale();
    m_fontEnlargeScale = CalcFontEnlargeScale(m_language, 0);
}

int AppLanguage::GetLanguageNumber(const std::string& code) {
    for (int i = 0; i < 5; ++i)
        if (code == kLanguages[i]) return i;
    // An unknown code counts as "en" here, whereas LoadLanguage turns it into "zh".
    return 2;
}

bool AppLanguage::IsKnownLanguage(const std::string& code) {
    for (const char* l : kLanguages)
        if (code == l) return true;
    return false;
}

std::string AppLanguage::ReadConfiguredLanguage() {
    IniFile ini(FileUtil::ProgramPath("Config/Config.ini"));
    std::string code = ini.ReadString("General", "Language", "zh");
    if (!IsKnownLanguage(code)) {
        LOG_WARN(VPOS, "unknown user-interface language \"" + code + "\", using zh");
        return "zh";
    }
    return code;
}

std::string AppLanguage::GetPackFileName(const std::string& code) {
    return FileUtil::ProgramPath("Language/" + code + ".ini");
}

namespace {

// The pack's bytes; false when it cannot be read or is too large (`why` says which).
bool ReadPackBytes(const std::string& path, std::string& bytes, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A status query that fails for another reason is reported as missing too.
    if (ec || !std::filesystem::exists(status)) {
        why = "missing";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "unreadable";
        return false;
    }
    // Compared before reading, so the bytes of an oversized pack are not loaded.
    if (size > LanguagePack::kMaxBytes) {
        why = "too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    // Never past one byte over the bound: a file that grew since is then too large for the parser.
    if (!FileUtil::ReadFile(path, bytes, LanguagePack::kMaxBytes + 1)) {
        why = "unreadable";
        return false;
    }
    return true;
}

}  // namespace

AppLanguage::PackCheck AppLanguage::CheckAgainstRegistry(const LanguagePack& pack) {
    PackCheck check;
    for (const auto& table : TextRegistry::Tables()) {
        const LanguagePack::Section* section = pack.FindSection(table.section);
        if (!section) {
            check.missing += static_cast<int>(table.count);
            continue;
        }
        std::size_t found = 0;
        for (std::size_t i = 0; i < table.count; ++i)
            found += pack.FindKey(*section, table.entries[i].key) != std::string::npos;
        // Keys are unique on both sides: what the pack has beyond the found ones is unknown.
        const int registered = static_cast<int>(table.count),
                  present = static_cast<int>(section->entries.size());
        // Example: a table of 10 keys against a section of 9 entries, 8 of them registered, gives
        // 2 missing and 1 unknown.
        check.missing += std::max(0, registered - static_cast<int>(found));
        check.unknown += std::max(0, present - static_cast<int>(found));
    }
    return check;
}

bool AppLanguage::LoadLanguage(const std::string& code) {
    std::string lang = IsKnownLanguage(code) ? code : "zh";
    std::string path = GetPackFileName(lang);
    std::shared_ptr<const LanguagePack> pack;
    std::string bytes, why;
    std::string report;
    if (ReadPackBytes(path, bytes, why)) {
        auto parsed = std::make_shared<LanguagePack>(LanguagePack::Parse(bytes));
        const auto& p = parsed->GetProblems();
        const PackCheck check = CheckAgainstRegistry(*parsed);
        // A pack with such problems is still used: each missing text falls back on its own when it
        // is looked up.
        if (!p.empty() || check.missing || check.unknown) {
            report = "language pack " + path + ": " + std::to_string(check.missing) +
                     " texts missing (built-in texts stand in), " + std::to_string(check.unknown) +
                     " unknown keys, " + std::to_string(p.duplicateKeys) + " repeated keys, " +
                     std::to_string(p.brokenLines) + " broken lines, " + std::to_string(p.invalidUtf8) +
                     " lines not UTF-8";
        }
        pack = std::move(parsed);
    } else {
        report = "language pack " + path + " " + why + "; the built-in texts are used";
    }
    // Taken before the move below empties the local pointer.
    const bool ok = pack != nullptr;
    bool log = false;
    {
        // A failed load stores a null pack, so the texts of the previous language do not linger
        // under the new one. The path enters m_reported only when there is something to report; a
        // later report for the same path is not logged, even if it says something else.
        std::lock_guard<std::mutex> g(m_lock);
        m_language = lang;
        m_pack = std::move(pack);
        log = !report.empty() && m_reported.insert(path).second;
    }
    if (log) LOG_WARN(VPOS, report);
    return ok;
}

bool AppLanguage::ReloadFromSettings() {
    return LoadLanguage(ReadConfiguredLanguage());
}

std::shared_ptr<const LanguagePack> AppLanguage::Pack() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_pack;
}

std::string AppLanguage::GetText(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    // This reference keeps the pack alive until the text is copied out: `text` points into the
    // pack, and a reload on another thread may replace m_pack meanwhile.
    auto pack = Pack();
    const std::string* text = pack ? pack->Find(section, key) : nullptr;
    return text ? *text : def;
}

std::string AppLanguage::GetText(const std::string& section, int key, const std::string& def) const {
    return GetText(section, std::to_string(key), def);
}

std::string AppLanguage::FindText(int key, const std::string& def) const {
    auto pack = Pack();
    const std::string* text = pack ? pack->FindAny(std::to_string(key)) : nullptr;
    return text ? *text : def;
}

std::string AppLanguage::GetStringText(int id) const {
    const char* def = StringTexts::Find(id);
    // A null default has to become "" first, since a std::string cannot be built from a null
    // pointer.
    return GetText("String", id, def ? def : "");
}

std::string AppLanguage::Text(const std::string& section, const std::string& key) const {
    const TextEntry* entry = TextRegistry::Find(section, key);
    return GetText(section, key, entry ? entry->text : "");
}

std::string AppLanguage::Text(const std::string& section, int key) const {
    return Text(section, std::to_string(key));
}

std::string AppLanguage::GetLanguage() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_language;
}

double AppLanguage::GetSystemScale() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_systemScale;
}

void AppLanguage::SetSystemScale(double scale) {
    std::lock_guard<std::mutex> g(m_lock);
    m_systemScale = scale;
}

// Returns the factor without storing it: the constructor keeps it in m_systemScale, and a later
// measurement takes effect only through SetSystemScale.
double AppLanguage::CalcSystemScale() {
    std::function<double()> probe;
    {
        // The probe is copied under the lock and called after it. The mutex is not recursive, so a
        // probe that called SetDisplayProbes would otherwise block itself.
        std::lock_guard<std::mutex> g(g_probeLock);
        probe = g_systemScaleProbe;
    }
    if (!probe) return 1.0;
    try {
        double s = probe();
        if (std::isfinite(s) && s > 0) return s;
        LOG_WARN(VPOS, "the reference form gave no usable height, scale 1.0");
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, std::string("AppLanguage::CalcSystemScale catch error: ") + e.what());
    }
    return 1.0;
}

// 120 / 96 is 1.25. The tolerance covers small rounding differences, not a whole pixel: 121 / 96
// is about 1.2604 and does not match.
bool AppLanguage::IsSystemScale125() const {
    return std::fabs(GetSystemScale() - 1.25) < 0.001;
}

double AppLanguage::GetFontEnlargeScale() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_fontEnlargeScale;
}

double AppLanguage::CalcFontEnlargeScale(const std::string& language, int dpi) {
    std::function<int()> probe;
    std::function<void(double)> observer;
    {
        std::lock_guard<std::mutex> g(g_probeLock);
        probe = g_screenDpiProbe;
        observer = g_fontScaleObserver;
    }
    if (dpi == 0) {
        // Stays 96, and so gives scale 1.0, when there is no probe, when it throws or when it
        // returns 0 or less. A nonzero dpi from the caller skips the probe: 144 gives 1.5.
        dpi = 96;
        if (probe) {
            try {
                int measured = probe();
                if (measured > 0) {
                    dpi = measured;
                } else {
                    LOG_ERROR(VPOS, "AppLanguage::CalcFontEnlargeScale catch error");
                }
            } catch (...) {
                LOG_ERROR(VPOS, "AppLanguage::CalcFontEnlargeScale catch error");
            }
        }
    }
    double scale = dpi / 96.0;
    // Called outside the lock, and for the fallback value as well. The result is not written to
    // m_fontEnlargeScale here.
    if (observer) observer(scale);
    return scale;
}

// Replaces both probes in one step. Factors the object has already stored keep their values.
void AppLanguage::SetDisplayProbes(std::function<double()> systemScale, std::function<int()> screenDpi) {
    std::lock_guard<std::mutex> g(g_probeLock);
    g_systemScaleProbe = std::move(systemScale);
    g_screenDpiProbe = std::move(screenDpi);
}

void AppLanguage::SetFontScaleObserver(std::function<void(double)> observer) {
    std::lock_guard<std::mutex> g(g_probeLock);
    g_fontScaleObserver = std::move(observer);
}

// EscapeText turns a line break inside a text into two characters, so a text of several lines
// stays on the line of its key and Parse can read it back.
std::string AppLanguage::DefaultPackText() {
    std::string text =
        "; The built-in Chinese texts, written by AppLanguage::WriteDefaultPack from the registered\n"
        "; text tables: the shared section \"String\", then one section per window class.\n"
        "; UTF-8. In a text \\n is a line break, \\r a carriage return, \\t a tab and \\\\ a backslash;\n"
        "; a text in double quotes keeps its leading and trailing blanks.\n";
    for (const auto& table : TextRegistry::Tables()) {
        text += '[';
        text += table.section;
        text += "]\n";
        for (std::size_t i = 0; i < table.count; ++i) {
            text += table.entries[i].key;
            text += '=';
            text += LanguagePack::EscapeText(table.entries[i].text);
            text += '\n';
        }
    }
    return text;
}

bool AppLanguage::WriteDefaultPack(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has no parent path and skips the directory step.
    if (p.has_parent_path() && !FileUtil::EnsureDir(p.parent_path().string())) return false;
    if (!FileUtil::AtomicWriteFile(path, DefaultPackText())) {
        LOG_ERROR(VPOS, "abnormal return: cannot write " + path);
        return false;
    }
    return true;
}

// An unknown code ends up as Chinese here, unlike in GetLanguageNumber, where it counts as "en".
std::string GetWebLanguageCode(const std::string& code) {
    if (code == "zh") return "zh-CN";
    if (code == "ja") return "jp";
    if (code == "ko") return "kr";
    if (code == "zh_TW") return "zh-TW";
    if (code == "en") return "en";
    return "zh-CN";
}
