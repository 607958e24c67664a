/*
 * Finds the page module beside the executable, loads it and gets the engine object from its entry.
 * LoadPageEngine keeps the result of the first attempt, good or bad, in one process-wide slot, and
 * GetPageEngine reads that slot without starting a load. LoadPageEngineModule does the work for a
 * given path and does not touch the slot. The slot has no lock, so both functions that use it
 * belong on one thread.
 */
#include "Frame/BrowserFrame/Loader/PageEngineLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace Quillmead::Vostrel {

namespace {

struct LoadOutcome {
    IPageEngine* engine = nullptr;
    std::string error;
};

std::optional<LoadOutcome>& Outcome() {
    static std::optional<LoadOutcome> outcome;
    return outcome;
}

}  // namespace

std::string PageEngineModulePath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // With the link unreadable, the module is looked for in the current directory instead.
    const fs::path folder = ec ? fs::current_path(ec) : exe.parent_path();
    return (folder / kPageEngineModuleName).string();
}

IPageEngine* LoadPageEngineModule(const std::string& path, std::string& error) {
    error.clear();
    // Every symbol is bound now: a module that does not fit the program fails here, not at
    // its first call. Its symbols stay its own.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = "the page module " + path + " cannot be loaded: " + (why ? why : "no reason given");
        LOG_ERROR(VPOS, "abnormal return: " + error);
        return nullptr;
    }
    auto entry = reinterpret_cast<PageEngineEntry>(::dlsym(handle, kPageEngineEntryName));
    // The program passes its own number and the module compares it with the one it was built with:
    // a module built with 1 gets 2 here and answers null.
    IPageEngine* engine = entry ? entry(kPageEngineVersion) : nullptr;
    if (!engine) {
        error = "the page module " + path +
                (entry ? " was built for another version of the program" : " has no entry");
        LOG_ERROR(VPOS, "abnormal return: " + error);
        // Not closed: unloading would take the engine's libraries, which cannot go, with it.
        return nullptr;
    }
    LOG_INFO(VPOS, "page module loaded: " + path);
    return engine;
}

IPageEngine* LoadPageEngine(std::string* error) {
    std::optional<LoadOutcome>& outcome = Outcome();
    // An empty slot means not tried yet, which differs from a stored null engine: a failed load is
    // not repeated, and later callers get the same error text.
    if (!outcome) {
        LoadOutcome loaded;
        loaded.engine = LoadPageEngineModule(PageEngineModulePath(), loaded.error);
        outcome = std::move(loaded);
    }
    if (error) *error = outcome->error;
    return outcome->engine;
}

IPageEngine* GetPageEngine() {
    return Outcome() ? Outcome()->engine : nullptr;
}

bool IsLibraryMapped(const std::string& name) {
    struct Search {
        const std::string* name;
        bool found;
    } search{&name, false};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->name->c_str())) s->found = true;
            // A non-zero result ends the walk at the first match.
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

}  // namespace Quillmead::Vostrel
