#pragma once
// [OperatorConfig]: filter and order of the operator tree.

#include <cstdint>

#include "Common/config/TBaseConfig.h"

class TOperatorConfig : public TBaseConfig {
public:
    TOperatorConfig();

    int32_t Rule = 1;     // 0 all, 1 not offline, 2 online, 3 busy, 4 away, 5 hidden
    int32_t Sortord = 2;  // 0 chat count, 1 status

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
