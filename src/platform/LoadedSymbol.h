#pragma once
// Functions of a library the program loads itself (dlopen).

#include <dlfcn.h>

#include <string>

namespace Quillmead::Platform {

// Sets `slot` to the library's function `name`; false, with the name in `missing`, when the
// library has none of that name.
template <typename F>
bool ResolveSymbol(void* library, const char* name, F& slot, std::string& missing) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot) missing = name;
    return slot != nullptr;
}

}  // namespace Quillmead::Platform
