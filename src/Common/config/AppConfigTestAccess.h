#pragma once
// The configuration's test seam; only tests include it.

#include "Common/config/AppConfig.h"

struct AppConfigTestAccess {
    // Drops every section object and the secret store; the next use loads afresh.
    static void Reset();
};
