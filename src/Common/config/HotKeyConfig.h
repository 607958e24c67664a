#pragma once
// [HotKey]: send key and global hot keys, in the operator's own file. Combinations are modifier
// sets as the hot-key registration takes them (1 Alt, 2 Ctrl, 4 Shift), keys virtual-key codes.

#include "Common/config/TBaseConfig.h"

class HotKeyConfig : public TBaseConfig {
public:
    HotKeyConfig();

    int SendMsgStyle = 1;                 // 1 Ctrl+Enter sends, 0 Enter sends
    bool IsAutoToWaitForLongest = false;  // after sending, switch to the next chat
    int SwitchesChatCombination = 2;
    int SwitchesChatKey = 65;
    int CaptureCombination = 2;
    int CaptureKey = 66;

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
