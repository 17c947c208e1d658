#pragma once
// A shared library bound on its first use instead of at the program's start. The dynamic
// loader's work for a library (mapping it and the libraries it needs, binding their symbols)
// is then paid by the first call into it, not by every start. The program does not link such
// a library; a forwarding file defines, with DISTRICT_LAZY_FUNCTION, each of its functions the
// program calls, so callers keep calling them by name through the library's own headers.
//
// The forwarded functions are all looked up when the library loads, as the loader binds a
// linked library's: a look-up later, on a function's first call, would wait while another
// thread loads a library (the loader takes one lock for both), as the window's first frame
// would for libcurl loading on the transfer thread.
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

    // One function of the library, looked up with the library's loading. Constant, like the
    // library; `enlist` (the program's start, DISTRICT_LAZY_FUNCTION) adds it to the library's.
    class Function final {
      public:
        constexpr Function(LazyLibrary& library, const char* name) noexcept
            : library_(&library), name_(name) {}
        Function(const Function&) = delete;
        Function& operator=(const Function&) = delete;

        // Returns true, for a namespace-scope initialiser.
        bool enlist();
        // The function's address, the library loaded first. Any thread.
        void* address() {
            void* bound = address_.load(std::memory_order_acquire);
            return bound ? bound : bind();
        }
        // Without loading: null until the library is loaded.
        void* boundAddress() const { return address_.load(std::memory_order_acquire); }

      private:
        friend class LazyLibrary;
        void* bind();

        LazyLibrary* library_;
        const char* name_;
        Function* next_ = nullptr;
        std::atomic<void*> address_{nullptr};
    };

    // `fileName` is the library's run-time name (its soname, "libsqlite3.so.0"); it must live
    // as long as this object. Constant, so a library object at namespace scope (constinit) is
    // ready before any code of the program runs.
    constexpr explicit LazyLibrary(const char* fileName, Scope scope = Scope::Local) noexcept
        : fileName_(fileName), scope_(scope) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Loads the library unless loaded, and looks up its enlisted functions; a caller on another
    // thread meanwhile waits for it. Any thread.
    void load();
    bool isLoaded() const { return loaded_.load(std::memory_order_acquire); }
    // The address of the library's function `name`, the library loaded first. Any thread.
    void* function(const char* name);

  private:
    // The library loaded.
    void* lookUp(const char* name);

    const char* fileName_;
    Scope scope_;
    std::once_flag once_;
    void* handle_ = nullptr;
    // Enlisted before main (static initialisation is single-threaded); read by `load`.
    Function* functions_ = nullptr;
    std::atomic<bool> loaded_{false};
};

}  // namespace platform

// Defines the C function `name` of `library` (a LazyLibrary&) with the parameters and return
// type its header declares, forwarding each call to the library's own. `parameters` and
// `arguments` are parenthesised lists: DISTRICT_LAZY_FUNCTION(lib, int, f, (int a), (a)).
// At namespace scope, outside any namespace.
#define DISTRICT_LAZY_FUNCTION(library, returns, name, parameters, arguments)           \
    namespace {                                                                         \
    constinit platform::LazyLibrary::Function name##Function(library, #name);           \
    [[maybe_unused]] const bool name##Enlisted = name##Function.enlist();               \
    }                                                                                   \
    extern "C" returns name parameters {                                                \
        return reinterpret_cast<decltype(&::name)>(name##Function.address()) arguments; \
    }
