/*
 * Loads libcurl at run time and fills a table of function pointers, so the program can start on a
 * machine without the library. Curl() runs Load on first use and hands out the same table from
 * then on, or null when the library, a needed function or its global initialisation fails.
 * Failures are reported through CommLogHandlers.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/LoadedSymbol.h"
#include "platform/net/CommLogHandlers.h"

namespace Quillmead::Net {

namespace {

using Platform::ResolveSymbol;

// RTLD_NOW makes unresolved symbols fail here at dlopen instead of at some later call into the
// library.
const CurlLibrary* Load() {
    // RTLD_LOCAL: its symbols stay out of the program's global scope.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() may return null, and building a std::string from null is undefined, hence the
        // "?" below.
        const char* why = dlerror();
        CommLogHandlers::GetInstance().Error(
            "HttpRequest", std::string("libcurl.so.4 cannot be loaded: ") + (why ? why : "?"));
        return nullptr;
    }
    // Static because its address is returned and must stay valid after Load ends.
    static CurlLibrary api;
    std::string missing;
    // The && chain stops at the first function that cannot be resolved: if curl_multi_poll fails,
    // curl_multi_wakeup is not tried. The table is then partly filled, so its address must not be
    // handed out.
    const bool complete =
        ResolveSymbol(library, "curl_global_init", api.global_init, missing) &&
        ResolveSymbol(library, "curl_easy_init", api.easy_init, missing) &&
        ResolveSymbol(library, "curl_easy_cleanup", api.easy_cleanup, missing) &&
        ResolveSymbol(library, "curl_easy_reset", api.easy_reset, missing) &&
        ResolveSymbol(library, "curl_easy_setopt", api.easy_setopt, missing) &&
        ResolveSymbol(library, "curl_easy_getinfo", api.easy_getinfo, missing) &&
        ResolveSymbol(library, "curl_easy_escape", api.easy_escape, missing) &&
        ResolveSymbol(library, "curl_easy_strerror", api.easy_strerror, missing) &&
        ResolveSymbol(library, "curl_free", api.free, missing) &&
        ResolveSymbol(library, "curl_slist_append", api.slist_append, missing) &&
        ResolveSymbol(library, "curl_slist_free_all", api.slist_free_all, missing) &&
        ResolveSymbol(library, "curl_mime_init", api.mime_init, missing) &&
        ResolveSymbol(library, "curl_mime_free", api.mime_free, missing) &&
        ResolveSymbol(library, "curl_mime_addpart", api.mime_addpart, missing) &&
        ResolveSymbol(library, "curl_mime_name", api.mime_name, missing) &&
        ResolveSymbol(library, "curl_mime_filedata", api.mime_filedata, missing) &&
        ResolveSymbol(library, "curl_mime_type", api.mime_type, missing) &&
        ResolveSymbol(library, "curl_multi_init", api.multi_init, missing) &&
        ResolveSymbol(library, "curl_multi_cleanup", api.multi_cleanup, missing) &&
        ResolveSymbol(library, "curl_multi_add_handle", api.multi_add_handle, missing) &&
        ResolveSymbol(library, "curl_multi_remove_handle", api.multi_remove_handle, missing) &&
        ResolveSymbol(library, "curl_multi_perform", api.multi_perform, missing) &&
        ResolveSymbol(library, "curl_multi_poll", api.multi_poll, missing) &&
        ResolveSymbol(library, "curl_multi_wakeup", api.multi_wakeup, missing) &&
        ResolveSymbol(library, "curl_multi_info_read", api.multi_info_read, missing);
    if (!complete) {
        // An older libcurl than the one built against: no request can be made.
        CommLogHandlers::GetInstance().Error("HttpRequest", "libcurl.so.4 lacks " + missing);
        return nullptr;
    }
    // libcurl's global set-up has to come before other use of the library; doing it before the
    // table is returned guarantees that for users of Curl().
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        CommLogHandlers::GetInstance().Error("HttpRequest", "curl_global_init failed");
        return nullptr;
    }
    // The library stays loaded for the rest of the run: its handles may outlive any owner here.
    return &api;
}

}  // namespace

// Initialising the static runs Load once, even when several threads arrive together; the others
// wait for its result. A null result is kept as well, so there is no retry within the run and
// callers must check for it. Log callbacks have to be set before the first call, or the reason for
// a failure is lost.
const CurlLibrary* Curl() {
    static const CurlLibrary* loaded = Load();
    return loaded;
}

}  // namespace Quillmead::Net
