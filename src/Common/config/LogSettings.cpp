#include "Common/config/LogSettings.h"

#include <cstdint>
#include <string>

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

    const int32_t defaultMiB = static_cast<int32_t>(kDefaultLogDayCapBytes >> 20);
    int32_t mib = ini.ReadInteger("Log", "DayFileMiB", defaultMiB);
    if (mib < 1 || mib > kMaxDayFileMiB) {
        LOG_WARN(VPOS, "[Log] DayFileMiB must be 1 to " + std::to_string(kMaxDayFileMiB) + "; using " +
                           std::to_string(defaultMiB));
        mib = defaultMiB;
    }
    builder.GetLoger().SetDayCap(static_cast<uint64_t>(mib) << 20);
    builder.GetCallLoger().SetDayCap(static_cast<uint64_t>(mib) << 20);
}

}  // namespace LogSettings
