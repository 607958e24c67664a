#include "session/SecuritySettings.h"

#include "Common/config/TBaseConfig.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"
#include "session/LoginFieldCipher.h"
#include "session/LoginSettings.h"

namespace Quillmead::Vostrel::SecuritySettings {

void Apply() {
    IniFile ini(TBaseConfig::MakeConfigFileName(""));
    LoginSettingsValues values = LoginSettings::Get();
    values.loginSalt = ini.ReadString("Security", "LoginSalt", kDefaultLoginSalt);
    if (values.loginSalt.empty()) values.loginSalt = kDefaultLoginSalt;
    LoginSettings::Set(values);
    LogSecrets::Register(values.loginSalt);

    std::string key = ini.ReadString("Security", "LoginFieldKey", LoginFieldCipher::kDefaultKey);
    std::string iv = ini.ReadString("Security", "LoginFieldIV", LoginFieldCipher::kDefaultIv);
    if (!LoginFieldCipher::SetKey(key, iv)) {
        LOG_WARN(VPOS, "[Security] LoginFieldKey/LoginFieldIV unusable; using the built-in values");
        LoginFieldCipher::SetKey(LoginFieldCipher::kDefaultKey, LoginFieldCipher::kDefaultIv);
    }
}

}  // namespace Quillmead::Vostrel::SecuritySettings
