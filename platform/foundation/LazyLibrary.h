#pragma once
// A shared library bound on its first use instead of at the program's start. The dynamic
// loader's work for a library (mapping it and the libraries it needs, binding their symbols)
// is then paid by the first call into it, not by every start. The program does not link such
// a library; a forwarding file defines, with DISTRICT_LAZY_FUNCTION, each of its functions the
// program calls, so callers keep calling them by name through the library's own headers.
//
// A library or function that cannot be found ends the program with a message on standard
// error, as the dynamic loader ends a program whose linked library is missing.

#include <atomic>
#include <mutex>

namespace platform {

class LazyLibrary final {
  public:
    // Whose look-ups by name the library's symbols serve once loaded. Local: only this object's
    // (the forwarders'). Global: any in the process, as a linked library's do, for a library
    // that finds its own functions by name through the program (GTK's builder finds a widget
    // type's function so: "GtkFixed" by gtk_fixed_get_type).
    enum class Scope { Local, Global };

    // `fileName` is the library's run-time name (its soname, "libsqlite3.so.0"); it must live
    // as long as this object. Constant, so a library object at namespace scope (constinit) is
    // ready before any code of the program runs.
    constexpr explicit LazyLibrary(const char* fileName, Scope scope = Scope::Local) noexcept
        : fileName_(fileName), scope_(scope) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Loads the library unless loaded; a caller on another thread meanwhile waits for it.
    // Any thread.
    void load();
    bool isLoaded() const { return loaded_.load(std::memory_order_acquire); }
    // The address of the library's function `name`, the library loaded first. Any thread.
    void* function(const char* name);

  private:
    const char* fileName_;
    Scope scope_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::atomic<bool> loaded_{false};
};

}  // namespace platform

// Defines the C function `name` of `library` (a LazyLibrary&) with the parameters and return
// type its header declares, forwarding each call to the library's own. `parameters` and
// `arguments` are parenthesised lists: DISTRICT_LAZY_FUNCTION(lib, int, f, (int a), (a)).
#define DISTRICT_LAZY_FUNCTION(library, returns, name, parameters, arguments)                    \
    extern "C" returns name parameters {                                                         \
        static const auto real = reinterpret_cast<decltype(&::name)>((library).function(#name)); \
        return real arguments;                                                                   \
    }
