#include "session/LoginSettings.h"

#include <mutex>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

std::mutex g_loginSettingsLock;
LoginSettingsValues g_values;
LoginSettings::TextLookup g_lookup;
bool g_saltRegistered = false;

}  // namespace

LoginSettingsValues LoginSettings::Get() {
    std::lock_guard<std::mutex> g(g_loginSettingsLock);
    if (!g_saltRegistered) {
        LogSecrets::Register(g_values.loginSalt);
        g_saltRegistered = true;
    }
    return g_values;
}

void LoginSettings::Set(const LoginSettingsValues& values) {
    LogSecrets::Register(values.loginSalt);
    std::lock_guard<std::mutex> g(g_loginSettingsLock);
    g_values = values;
    g_saltRegistered = true;
}

void LoginSettings::Reset() {
    Set(LoginSettingsValues{});
    std::lock_guard<std::mutex> g(g_loginSettingsLock);
    g_lookup = nullptr;
}

void LoginSettings::SetTextLookup(TextLookup lookup) {
    std::lock_guard<std::mutex> g(g_loginSettingsLock);
    g_lookup = std::move(lookup);
}

std::string LoginSettings::GetText(const std::string& section, const std::string& key,
                                   const std::string& fallback) {
    TextLookup lookup;
    {
        std::lock_guard<std::mutex> g(g_loginSettingsLock);
        lookup = g_lookup;
    }
    if (lookup) return lookup(section, key, fallback);
    AppLanguage* language = AppLanguage::GetInstance();
    if (!language) return fallback;
    if (section.empty()) return language->FindText(StringUtil::StrToIntDef(key, 0), fallback);
    return language->GetText(section, key, fallback);
}

std::string LoginSettings::Language() {
    std::string code = Get().language;
    if (!code.empty()) return code;
    AppLanguage* language = AppLanguage::GetInstance();
    return language ? language->GetLanguage() : std::string("zh");
}

std::string LoginSettings::FindText(const std::string& key, const std::string& fallback) {
    // An empty section asks the lookup to search every section.
    return GetText("", key, fallback);
}

}  // namespace Quillmead::Vostrel
