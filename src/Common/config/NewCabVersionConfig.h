#pragma once
// [NewCabVersion] of the global Config.ini: versions of the packages being downloaded.

#include "Common/config/CabVersionConfig.h"

class NewCabVersionConfig : public CabVersionConfig {
public:
    NewCabVersionConfig() : CabVersionConfig("NewCabVersion") {}
};
