/*
 * Wraps dlopen, dlsym and dlclose around a single handle, where null means not open; Open tries
 * the names in order and stops at the first that loads.
 */
#include "engine/platform/NativeLibrary.h"

#include <dlfcn.h>

namespace Engine {

NativeLibrary::~NativeLibrary() { Close(); }

bool NativeLibrary::Open(const std::vector<std::string>& names, std::string& error) {
    Close();
    error.clear();
    for (const std::string& name : names) {
        // Resolve every symbol now, keep them private to this library.
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return true;
        const char* why = dlerror();
        error = why ? why : "";
    }
    return false;
}

void* NativeLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void NativeLibrary::Close() {
    // Addresses obtained from Symbol must not be used after this.
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace Engine
