#pragma once
// The notification centre: named broadcasts from a poster to every interested observer.
//
// An observation is a name (empty: every name), an optional sender identity (nullptr: any
// sender) and a callback. Observations come in two styles:
//  - held weakly by an observer object (`addObserver(self, &Screen::popToRoot, "popToRoot")`):
//    the centre keeps only a weak reference, skips and drops the observation once the observer
//    is gone, keeps the observer alive while its callback runs, and removes it by identity
//    (`removeObserver(this)`, `removeObserver(this, "popToRoot")`);
//  - kept by an ObserverToken (`addObserverForName`), which removes the observation when it is
//    destroyed or reset.
//
// Delivery is synchronous on the posting thread, in the order observations were added, over a
// snapshot taken when the post starts: an observation removed during delivery, before its turn,
// is not called; one added during delivery is not called for that post. Callbacks may post,
// add and remove re-entrantly. The registry is thread-safe; a removal on one thread does not
// wait for a callback already running on another.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
    std::string name;
    Value object;
    Dictionary userInfo;
    // Identity of the poster, the one observers filter on: the sender given to the post, or
    // else the object's shared object (nullptr for other objects).
    const void* sender = nullptr;
};

class ObserverToken;

class NotificationCenter final {
  public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Weakly held observations; `sender` nullptr observes every sender.
    template <class T>
    void addObserver(const std::shared_ptr<T>& observer, Callback callback, std::string name,
                     const void* sender = nullptr) {
        addEntry(identityOf(observer.get()), std::weak_ptr<const void>(observer), std::move(name),
                 sender, std::move(callback));
    }
    template <class T, class M>
    void addObserver(const std::shared_ptr<T>& observer, void (M::*selector)(const Notification&),
                     std::string name, const void* sender = nullptr) {
        M* raw = static_cast<M*>(observer.get());
        addObserver(
            observer, [raw, selector](const Notification& n) { (raw->*selector)(n); },
            std::move(name), sender);
    }
    template <class T, class M>
    void addObserver(const std::shared_ptr<T>& observer, void (M::*selector)(), std::string name,
                     const void* sender = nullptr) {
        M* raw = static_cast<M*>(observer.get());
        addObserver(
            observer, [raw, selector](const Notification&) { (raw->*selector)(); }, std::move(name),
            sender);
    }

    // An observation that lasts as long as the returned token.
    [[nodiscard]] ObserverToken addObserverForName(std::string name, const void* sender,
                                                   Callback callback);

    // Removes the observer's weakly held observations: all of them, or those of `name`
    // (empty: every name) and, when `sender` is given, of that sender only.
    template <class T>
    void removeObserver(const T* observer, std::string_view name = {},
                        const void* sender = nullptr) {
        removeEntries(identityOf(observer), name, sender);
    }

    // Delivers to every matching observation before returning.
    void post(std::string name, Value object = {}, Dictionary userInfo = {});
    void postWithSender(std::string name, const void* sender, Value object = {},
                        Dictionary userInfo = {});
    void postNotification(const Notification& notification);

    // Live observations (weak ones whose observer has gone are not counted).
    std::size_t observationCount() const;
    std::size_t observationCount(const void* observer) const;

    // The identity a sender or observer is known by: the address of the whole object for
    // polymorphic classes, so a base-class pointer and `this` of the subclass agree.
    template <class T>
    static const void* identityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return static_cast<const void*>(object);
        }
    }
    // A value's shared object, or nullptr when it carries none.
    static const void* identityOf(const Value& object);

    struct Registry;

  private:
    void addEntry(const void* identity, std::weak_ptr<const void> owner, std::string name,
                  const void* sender, Callback callback);
    void removeEntries(const void* identity, std::string_view name, const void* sender);

    std::shared_ptr<Registry> registry_;
};

// Owns one observation; move-only. Destroying or resetting it removes the observation (also
// safe after the centre has gone).
class ObserverToken final {
  public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void reset();
    bool isActive() const;

  private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<NotificationCenter::Registry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<NotificationCenter::Registry> registry_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
