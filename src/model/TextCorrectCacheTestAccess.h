#pragma once
// The correction cache's test seam; only tests include it.

#include <functional>
#include <string>

#include "model/TextCorrectCache.h"

namespace Quillmead::Vostrel {

struct TextCorrectCacheTestAccess {
    // The clock that stamps UpdateTime.
    static void SetClock(CTextCorrectCacheManage& cache, std::function<std::string()> now);
};

}  // namespace Quillmead::Vostrel
