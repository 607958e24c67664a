#pragma once
// The user-interface texts: one language pack per language, Language/<code>.ini under the
// program folder (the form is LanguagePack's), with one section per window (named after its
// class) and the shared section "String"; keys are the texts' numbers. Section and key names
// compare without regard to case. Whatever the pack lacks (the whole pack, a section or a key)
// is the caller's built-in Chinese default. A pack that is missing, unreadable, too large or
// out of step with the registered texts (TextRegistry) gets one log line.
//
// The language is the key "Language" of [General] in the global Config/Config.ini ("zh" when
// absent or not one of the five codes), read when the object is built. Also kept here: the
// display scale factors, which the window layer measures through the probes it installs.

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class LanguagePack;

class AppLanguage {
public:
    // Built on first use; never null.
    static AppLanguage* GetInstance();

    // The text stored under the key (an empty stored text included), else the default.
    std::string GetText(const std::string& section, const std::string& key, const std::string& def) const;
    std::string GetText(const std::string& section, int key, const std::string& def) const;
    // The first non-empty text of the key in any section, in file order, else the default.
    std::string FindText(int key, const std::string& def) const;
    // Section "String" with the built-in default of the shared text table.
    std::string GetStringText(int id) const;
    // The text with the registered default (TextRegistry); "" for a text nobody registered.
    std::string Text(const std::string& section, const std::string& key) const;
    std::string Text(const std::string& section, int key) const;

    // "zh", "zh_TW", "en", "ja" or "ko".
    std::string GetLanguage() const;
    // "zh" 0, "zh_TW" 1, "en" 2, "ja" 3, "ko" 4, any other code 2.
    static int GetLanguageNumber(const std::string& code);
    static bool IsKnownLanguage(const std::string& code);
    // The language configured in Config/Config.ini ("zh" when none or unknown).
    static std::string ReadConfiguredLanguage();
    static std::string GetPackFileName(const std::string& code);

    // Switches to a language and loads its pack; an unknown code becomes "zh". False when the
    // pack is missing, unreadable or too large (the built-in texts are used then).
    bool LoadLanguage(const std::string& code);
    // Reads the configured language again and loads its pack.
    bool ReloadFromSettings();

    // Screen scale factor, 1.0 at 96 dpi, measured once when the object is built.
    double GetSystemScale() const;
    void SetSystemScale(double scale);
    // Measures through the installed probe; 1.0 without one or when it fails.
    double CalcSystemScale();
    bool IsSystemScale125() const;
    // Logical dpi / 96, measured once when the object is built.
    double GetFontEnlargeScale() const;
    // dpi / 96; a dpi of 0 asks the installed probe for the screen's vertical dpi (96 when that
    // fails). The result is also handed to the observer set with SetFontScaleObserver.
    double CalcFontEnlargeScale(const std::string& language, int dpi);

    // Installed by the window layer before the first GetInstance: the client height of its
    // 96-pixel reference form divided by 96, and the screen's vertical dpi (0 or less: unknown).
    static void SetDisplayProbes(std::function<double()> systemScale, std::function<int()> screenDpi);
    // Receives every computed font enlarge scale (the styled scroll bars keep it).
    static void SetFontScaleObserver(std::function<void(double)> observer);

    // Writes the built-in pack: every registered text, "String" first, then the sections by
    // name, each with its keys in the order of its table.
    static bool WriteDefaultPack(const std::string& path);
    // The text WriteDefaultPack writes.
    static std::string DefaultPackText();
    // What a pack lacks or has beyond the registered texts, over the registered sections only
    // (a section nobody registered yet is not judged).
    struct PackCheck {
        int missing = 0;
        int unknown = 0;
    };
    static PackCheck CheckAgainstRegistry(const LanguagePack& pack);

private:
    AppLanguage();
    std::shared_ptr<const LanguagePack> Pack() const;

    mutable std::mutex m_lock;
    std::string m_language = "zh";
    std::shared_ptr<const LanguagePack> m_pack;
    std::set<std::string> m_reported;  // packs logged already
    double m_systemScale = 1.0;
    double m_fontEnlargeScale = 1.0;
};

// The service pages' locale for a language code: "zh" "zh-CN", "ja" "jp", "ko" "kr",
// "zh_TW" "zh-TW", "en" "en", anything else "zh-CN".
std::string GetWebLanguageCode(const std::string& code);
