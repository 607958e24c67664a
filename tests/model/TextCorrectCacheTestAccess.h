#pragma once
// The correction cache's test seam; only tests include it.

#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "model/TextCorrectCache.h"

namespace Quillmead::Vostrel {

struct TextCorrectCacheTestAccess {
    // The clock that stamps UpdateTime.
    static void SetClock(CTextCorrectCacheManage& cache, std::function<std::string()> now) {
        std::lock_guard<std::mutex> g(cache.m_lock);
        cache.m_clock = std::move(now);
    }
    // No file and no entries, as before the first account opened it.
    static void Forget(CTextCorrectCacheManage& cache) {
        std::lock_guard<std::mutex> g(cache.m_lock);
        cache.ClearLocked();
        cache.m_folder.clear();
    }
};

}  // namespace Quillmead::Vostrel
