#pragma once
// [CurCabVersion] of the global Config.ini: versions of the installed update packages.

#include "Common/config/CabVersionConfig.h"

class CurCabVersionConfig : public CabVersionConfig {
public:
    CurCabVersionConfig() : CabVersionConfig("CurCabVersion") {}
};
