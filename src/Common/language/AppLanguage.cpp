#include "Common/language/AppLanguage.h"

#include <cmath>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/language/StringTexts.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

std::mutex g_probeLock;
std::function<double()> g_systemScaleProbe;
std::function<int()> g_screenDpiProbe;
std::function<void(double)> g_fontScaleObserver;

const char* const kLanguages[] = {"zh", "zh_TW", "en", "ja", "ko"};

}  // namespace

AppLanguage* AppLanguage::GetInstance() {
    static AppLanguage* instance = new AppLanguage();  // lives as long as the process
    return instance;
}

AppLanguage::AppLanguage() {
    LoadLanguage(ReadConfiguredLanguage());
    m_systemScale = CalcSystemScale();
    m_fontEnlargeScale = CalcFontEnlargeScale(m_language, 0);
}

int AppLanguage::GetLanguageNumber(const std::string& code) {
    for (int i = 0; i < 5; ++i)
        if (code == kLanguages[i]) return i;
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

bool AppLanguage::LoadLanguage(const std::string& code) {
    std::string lang = IsKnownLanguage(code) ? code : "zh";
    std::string path = GetPackFileName(lang);
    std::shared_ptr<const IniFile> pack;
    bool ok = FileUtil::FileExists(path);
    if (ok) {
        auto ini = std::make_shared<IniFile>(path);
        ok = ini->IsLoaded();
        if (ok) pack = std::move(ini);
    }
    std::lock_guard<std::mutex> g(m_lock);
    m_language = lang;
    m_pack = std::move(pack);
    if (!ok && m_reportedMissing.insert(path).second)
        LOG_WARN(VPOS, "language pack missing or unreadable: " + path + "; the built-in texts are used");
    return ok;
}

bool AppLanguage::ReloadFromSettings() {
    return LoadLanguage(ReadConfiguredLanguage());
}

std::shared_ptr<const IniFile> AppLanguage::Pack() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_pack;
}

std::string AppLanguage::GetText(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    auto pack = Pack();
    if (!pack) return def;
    return pack->ReadString(section, key, def);
}

std::string AppLanguage::GetText(const std::string& section, int key, const std::string& def) const {
    return GetText(section, std::to_string(key), def);
}

std::string AppLanguage::FindText(int key, const std::string& def) const {
    auto pack = Pack();
    if (!pack) return def;
    std::string k = std::to_string(key);
    for (const auto& section : pack->ReadSections()) {
        std::string text = pack->ReadString(section, k, "");
        if (!text.empty()) return text;
    }
    return def;
}

std::string AppLanguage::GetStringText(int id) const {
    const char* def = StringTexts::Find(id);
    return GetText("String", id, def ? def : "");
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

double AppLanguage::CalcSystemScale() {
    std::function<double()> probe;
    {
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
    if (observer) observer(scale);
    return scale;
}

void AppLanguage::SetDisplayProbes(std::function<double()> systemScale, std::function<int()> screenDpi) {
    std::lock_guard<std::mutex> g(g_probeLock);
    g_systemScaleProbe = std::move(systemScale);
    g_screenDpiProbe = std::move(screenDpi);
}

void AppLanguage::SetFontScaleObserver(std::function<void(double)> observer) {
    std::lock_guard<std::mutex> g(g_probeLock);
    g_fontScaleObserver = std::move(observer);
}

std::string AppLanguage::DefaultPackText() {
    std::string text =
        "; Built-in Chinese texts of the shared section, generated by AppLanguage::WriteDefaultPack.\n"
        "; Window sections are not listed: their defaults live at the call sites.\n"
        "[String]\n";
    for (const auto& e : StringTexts::All()) {
        text += std::to_string(e.id);
        text += '=';
        text += e.text;
        text += '\n';
    }
    return text;
}

bool AppLanguage::WriteDefaultPack(const std::string& path) {
    std::filesystem::path p(path);
    if (p.has_parent_path() && !FileUtil::EnsureDir(p.parent_path().string())) return false;
    if (!FileUtil::AtomicWriteFile(path, DefaultPackText())) {
        LOG_ERROR(VPOS, "abnormal return: cannot write " + path);
        return false;
    }
    return true;
}

std::string GetWebLanguageCode(const std::string& code) {
    if (code == "zh") return "zh-CN";
    if (code == "ja") return "jp";
    if (code == "ko") return "kr";
    if (code == "zh_TW") return "zh-TW";
    if (code == "en") return "en";
    return "zh-CN";
}
