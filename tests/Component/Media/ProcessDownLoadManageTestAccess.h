#pragma once
// The process download managers' test seam; only tests include it.

#include <memory>
#include <mutex>
#include <utility>

#include "Component/Media/DownLoadManageBase.h"

namespace Quillmead::Vostrel {

struct ProcessDownLoadManageTestAccess {
    // Drops the process's manager of the kind, stopped by a way out or not (its workers are
    // joined); the next Instance() makes a fresh one.
    template <class Manager>
    static void Reset() {
        std::unique_ptr<Manager> old;
        {
            std::lock_guard<std::mutex> g(ProcessDownLoadManage<Manager>::s_lock);
            old = std::exchange(ProcessDownLoadManage<Manager>::s_instance, nullptr);
        }
        old.reset();  // without the lock: the destructor joins the workers
    }
};

}  // namespace Quillmead::Vostrel
