#include "Common/config/LogSettings.h"

#include "Common/config/TBaseConfig.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace LogSettings {

void Apply() {
    IniFile ini(TBaseConfig::MakeConfigFileName(""));
    std::string key = ini.ReadString("Security", "LogKey", kDefaultLogKey);
    std::string iv = ini.ReadString("Security", "LogIV", kDefaultLogIv);
    if (key.size() != 16 || iv.size() != 16) {
        LOG_WARN(VPOS, "[Security] LogKey/LogIV must be 16 characters; using the built-in values");
        key = kDefaultLogKey;
        iv = kDefaultLogIv;
    }
    auto& builder = VostrelBuilder::GetInstance();
    builder.GetLoger().SetCipher(key, iv);
    builder.GetCallLoger().SetCipher(key, iv);
}

}  // namespace LogSettings
