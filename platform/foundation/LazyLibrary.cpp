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
        for (Function* enlisted = functions_; enlisted; enlisted = enlisted->next_)
            enlisted->address_.store(lookUp(enlisted->name_), std::memory_order_release);
        loaded_.store(true, std::memory_order_release);
    });
}

void* LazyLibrary::function(const char* name) {
    load();
    return lookUp(name);
}

void* LazyLibrary::lookUp(const char* name) {
    void* address = dlsym(handle_, name);
    if (!address)
        fail("find the function", name);
    return address;
}

bool LazyLibrary::Function::enlist() {
    if (library_->isLoaded()) {
        // Loaded by a call from an earlier static initialiser.
        bind();
    } else {
        next_ = library_->functions_;
        library_->functions_ = this;
    }
    return true;
}

void* LazyLibrary::Function::bind() {
    library_->load();
    void* bound = address_.load(std::memory_order_acquire);
    if (!bound) {
        // Not enlisted yet: called from a static initialiser that ran before this one's.
        bound = library_->function(name_);
        address_.store(bound, std::memory_order_release);
    }
    return bound;
}

}  // namespace platform
