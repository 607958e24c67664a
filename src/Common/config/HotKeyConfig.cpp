#include "Common/config/HotKeyConfig.h"

#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {
const char* const kSection = "HotKey";
}

HotKeyConfig::HotKeyConfig() : TBaseConfig(kSection) {}

void HotKeyConfig::ReadConfig(const IniFile& ini) {
    SendMsgStyle = ini.ReadInteger(kSection, "SendMsgStyle", 1);
    if (SendMsgStyle != 0 && SendMsgStyle != 1) {
        // Any other value would leave no key that sends while the settings page shows
        // Ctrl+Enter; it is read as Ctrl+Enter so both agree.
        LOG_WARN(VPOS, "SendMsgStyle " + std::to_string(SendMsgStyle) + " read as 1 (Ctrl+Enter)");
        SendMsgStyle = 1;
    }
    IsAutoToWaitForLongest = ini.ReadBool(kSection, "IsAutoToWaitForLongest", false);
    SwitchesChatCombination = ini.ReadInteger(kSection, "SwitchesChatCombination", 2);
    SwitchesChatKey = ini.ReadInteger(kSection, "SwitchesChatKey", 65);
    CaptureCombination = ini.ReadInteger(kSection, "CaptureCombination", 2);
    CaptureKey = ini.ReadInteger(kSection, "CaptureKey", 66);
}

void HotKeyConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(kSection, "SendMsgStyle", SendMsgStyle);
    ini.WriteBool(kSection, "IsAutoToWaitForLongest", IsAutoToWaitForLongest);
    ini.WriteInteger(kSection, "SwitchesChatCombination", SwitchesChatCombination);
    ini.WriteInteger(kSection, "SwitchesChatKey", SwitchesChatKey);
    ini.WriteInteger(kSection, "CaptureCombination", CaptureCombination);
    ini.WriteInteger(kSection, "CaptureKey", CaptureKey);
}
