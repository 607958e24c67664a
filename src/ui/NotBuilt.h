#pragma once
// A window operation whose window is not written yet: the first call says so in the log, every
// call does nothing, so the main window can already call it where and when it must.

#include <mutex>
#include <string>

#include "runtime/Loger.h"

#define VOSTREL_NOT_BUILT(name)                                                             \
    do {                                                                                    \
        static std::once_flag vostrelNotBuiltOnce_;                                         \
        std::call_once(vostrelNotBuiltOnce_,                                                \
                       [] { LOG_INFO("NotBuilt", std::string(name) + " not built yet"); }); \
    } while (0)
