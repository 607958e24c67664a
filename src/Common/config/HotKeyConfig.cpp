#include "Common/config/HotKeyConfig.h"

#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {
const char* const kHotKeySection = "HotKey";
}

HotKeyConfig::HotKeyConfig() : TBaseConfig(kHotKeySection) {}

void HotKeyConfig::ReadConfig(const IniFile& ini) {
    SendMsgStyle = ini.ReadInteger(kHotKeySection, "SendMsgStyle", 1);
    if (SendMsgStyle != 0 && SendMsgStyle != 1) {
        // Any other value would leave no key that sends while the settings page shows
        // Ctrl+Enter; it is read as Ctrl+Enter so both agree.
        LOG_WARN(VPOS, "SendMsgStyle " + std::to_string(SendMsgStyle) + " read as 1 (Ctrl+Enter)");
        SendMsgStyle = 1;
    }
    IsAutoToWaitForLongest = ini.ReadBool(kHotKeySection, "IsAutoToWaitForLongest", false);
    SwitchesChatCombination = ini.ReadInteger(kHotKeySection, "SwitchesChatCombination", 2);
    SwitchesChatKey = ini.ReadInteger(kHotKeySection, "SwitchesChatKey", 65);
    CaptureCombination = ini.ReadInteger(kHotKeySection, "CaptureCombination", 2);
    CaptureKey = ini.ReadInteger(kHotKeySection, "CaptureKey", 66);
}

void HotKeyConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(kHotKeySection, "SendMsgStyle", SendMsgStyle);
    ini.WriteBool(kHotKeySection, "IsAutoToWaitForLongest", IsAutoToWaitForLongest);
    ini.WriteInteger(kHotKeySection, "SwitchesChatCombination", SwitchesChatCombination);
    ini.WriteInteger(kHotKeySection, "SwitchesChatKey", SwitchesChatKey);
    ini.WriteInteger(kHotKeySection, "CaptureCombination", CaptureCombination);
    ini.WriteInteger(kHotKeySection, "CaptureKey", CaptureKey);
}
