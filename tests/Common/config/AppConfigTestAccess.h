#pragma once
// The configuration's test seam; only tests include it.

#include <memory>
#include <mutex>

#include "Common/config/AppConfig.h"

namespace AppConfigState {
extern std::mutex g_storeLock;
extern std::shared_ptr<ISecretStore> g_store;
extern std::mutex g_instanceLock;
extern AppConfig* g_instance;
}  // namespace AppConfigState

struct AppConfigTestAccess {
    // Drops every section object and the secret store; the next use loads afresh.
    static void Reset() {
        AppConfig* old;
        {
            std::lock_guard<std::mutex> g(AppConfigState::g_instanceLock);
            old = AppConfigState::g_instance;
            AppConfigState::g_instance = nullptr;
        }
        delete old;
        std::lock_guard<std::mutex> g(AppConfigState::g_storeLock);
        AppConfigState::g_store.reset();
    }
};
