#include "platform/foundation/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

[[noreturn]] void fail(const char* what, const char* name) {
    const char* reason = dlerror();
    std::fprintf(stderr, "district: cannot %s %s: %s\n", what, name, reason ? reason : "not found");
    std::abort();
}

}  // namespace

void LazyLibrary::load() {
    std::call_once(once_, [this] {
        // Bound at once and kept to the end of the process, as a linked library is.
        const int scope = scope_ == Scope::Global ? RTLD_GLOBAL : RTLD_LOCAL;
        handle_ = dlopen(fileName_, RTLD_NOW | scope | RTLD_NODELETE);
        if (!handle_)
            fail("load", fileName_);
        loaded_.store(true, std::memory_order_release);
    });
}

void* LazyLibrary::function(const char* name) {
    load();
    void* address = dlsym(handle_, name);
    if (!address)
        fail("find the function", name);
    return address;
}

}  // namespace platform
