#pragma once
// The locks the phone platform's code takes:
//  - a class lock, one re-entrant lock per C++ type (`std::lock_guard guard(classLock<T>());`
//    where the platform writes "synchronized on the class"), used to create shared instances;
//  - an instance lock, one re-entrant lock per object address, taken for a scope
//    (`InstanceLock guard(this);`, "synchronized on self");
//  - RecursiveLock, a re-entrant lock object held by its owner, with a scoped guard.
// All are re-entrant: the thread that holds one may take it again.

#include <mutex>

namespace platform {

template <class T>
std::recursive_mutex& classLock() {
    static std::recursive_mutex lock;
    return lock;
}

class RecursiveLock final {
  public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool tryLock() { return mutex_.try_lock(); }
    bool try_lock() { return tryLock(); }  // so the standard guards accept it

    // Holds the lock for its scope.
    class Guard final {
      public:
        explicit Guard(RecursiveLock& lock) : lock_(lock) { lock_.lock(); }
        ~Guard() { lock_.unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

      private:
        RecursiveLock& lock_;
    };

  private:
    std::recursive_mutex mutex_;
};

// Holds the lock of one object address for its scope. The lock exists while some thread holds
// or waits for it, so any number of objects can be locked without a table growing.
class InstanceLock final {
  public:
    explicit InstanceLock(const void* instance);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    struct Slot;

  private:
    const void* instance_;
    Slot* slot_;
};

}  // namespace platform
