#pragma once
// [AdvSmoothPanel]: saved place of the floating panel; -1 leaves the panel where it is.

#include "Common/config/TBaseConfig.h"

class TAdvSmoothPanelConfig : public TBaseConfig {
public:
    TAdvSmoothPanelConfig();

    int Left = -1;
    int Top = -1;

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
