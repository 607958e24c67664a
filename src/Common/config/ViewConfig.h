#pragma once
// [View]: navigation bar style of the operator's own file.

#include <cstdint>

#include "Common/config/TBaseConfig.h"

class ViewConfig : public TBaseConfig {
public:
    ViewConfig();

    int32_t NaviBarViewMode = 0;  // 0 wide, 1 narrow

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
