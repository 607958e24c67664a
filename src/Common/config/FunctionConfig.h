#pragma once
// [Function] of the global Config.ini: function switches kept locally. Not written by
// AppConfig::SaveAllConfig.

#include "Common/config/TBaseConfig.h"

class FunctionConfig : public TBaseConfig {
public:
    FunctionConfig();

    bool WebLogin = false;

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
