#pragma once
// [Filter]: which visitor groups the visitor list shows.

#include "Common/config/TBaseConfig.h"

class FilterConfig : public TBaseConfig {
public:
    FilterConfig();

    bool ViewWaitFor = false;
    bool ViewSurfer = false;
    bool ViewInviteNotResponse = true;
    bool ViewChatWithMe = true;
    bool ViewChatWithOthers = false;
    bool ViewTransferToMe = true;
    bool ViewTransferToOthers = true;
    bool ViewOffline = false;

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
