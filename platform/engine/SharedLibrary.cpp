/*
 * Wraps dlopen and dlsym, turning a failed open into an error text.
 */
#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

namespace pk {

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& soname, std::string& error) {
    // RTLD_NOW binds undefined functions here, so a missing one fails the open, not a later call.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = "cannot load " + soname + ": " + (why != nullptr ? why : "unknown reason");
        return std::nullopt;
    }
    return SharedLibrary(handle, soname);
}

void* SharedLibrary::Symbol(const char* name) const { return dlsym(_handle, name); }

} // namespace pk
