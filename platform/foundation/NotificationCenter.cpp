/*
 * Delivers posted notifications synchronously, on the posting thread, to callbacks filtered by
 * name and sender. Observations live in a mutex-guarded registry and are either tied to an owner's
 * lifetime through a weak pointer or ended by a move-only token. Posting copies the matching
 * entries under the lock and calls them after releasing it, so callbacks may post, add or remove.
 * Tokens refer to the registry weakly and may outlive the centre. Removed entries are likewise
 * destroyed outside the lock, which dictates the order of many local declarations here.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Held by shared_ptr, so a post in progress can keep using an entry that has left the registry.
// Once registered, only `active` changes, which lets the other fields be read without the mutex.
struct Entry {
    std::uint64_t id = 0;
    const void* identity = nullptr;  // weakly held observations only
    bool weaklyHeld = false;
    std::weak_ptr<const void> owner;
    std::string name;
    const void* sender = nullptr;
    NotificationCenter::Callback callback;
    // Atomic because a post reads it without the mutex while a removal clears it.
    std::atomic<bool> active{true};

    bool gone() const { return weaklyHeld && owner.expired(); }
    bool matches(const Notification& n) const {
        // An empty name or a null sender in the entry acts as a wildcard; with both, the entry
        // receives every notification.
        return (name.empty() || name == n.name) && (sender == nullptr || sender == n.sender);
    }
};

}  // namespace

struct NotificationCenter::Registry {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
    // Starts at 1, so the id 0 of an emptied token matches no entry.
    std::uint64_t nextId = 1;

    // Caller holds the mutex. Answers the dropped entries, to be destroyed after unlocking
    // (their callbacks may own objects whose destructors use the centre).
    std::vector<std::shared_ptr<Entry>> dropIf(const std::function<bool(const Entry&)>& drop) {
        std::vector<std::shared_ptr<Entry>> dropped;
        // A stable partition keeps the survivors in order of registration, which is also the order
        // of delivery.
        auto kept = std::stable_partition(entries.begin(), entries.end(),
                                          [&](const auto& e) { return !drop(*e); });
        for (auto it = kept; it != entries.end(); ++it) {
            (*it)->active = false;
            dropped.push_back(std::move(*it));
        }
        // The tail now holds only moved-from, null pointers.
        entries.erase(kept, entries.end());
        return dropped;
    }

    void remove(std::uint64_t id) {
        // Declared outside the locked block so that the entry is destroyed after the mutex is
        // released; the mutex is not recursive, and a callback's captures may come back here when
        // destroyed.
        std::vector<std::shared_ptr<Entry>> dropped;
        {
            std::lock_guard lock(mutex);
            dropped = dropIf([id](const Entry& e) { return e.id == id; });
        }
    }
};

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observations may hold objects whose destructors use the centre at exit.
    static NotificationCenter* const center = new NotificationCenter();
    return *center;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::~NotificationCenter() {
    // Empties the registry explicitly while registry_ is still a live member, so objects released
    // with the callbacks can still reach it.
    std::vector<std::shared_ptr<Entry>> dropped;
    {
        std::lock_guard lock(registry_->mutex);
        dropped = registry_->dropIf([](const Entry&) { return true; });
    }
}

void NotificationCenter::addEntry(const void* identity, std::weak_ptr<const void> owner,
                                  std::string name, const void* sender, Callback callback) {
    // An observation whose owner is already gone could never be delivered, so it is not recorded.
    if (!callback || owner.expired()) {
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->identity = identity;
    entry->weaklyHeld = true;
    entry->owner = std::move(owner);
    entry->name = std::move(name);
    entry->sender = sender;
    entry->callback = std::move(callback);
    // Declared before the lock guard: locals are destroyed in reverse order, so the mutex is
    // released first.
    std::vector<std::shared_ptr<Entry>> dropped;
    std::lock_guard lock(registry_->mutex);
    // Sweeping on each weak registration keeps expired observations from piling up when nothing is
    // posted. Duplicates are not merged: registering the same observer twice means two calls.
    dropped = registry_->dropIf([](const Entry& e) { return e.gone(); });
    entry->id = registry_->nextId++;
    registry_->entries.push_back(std::move(entry));
}

// The observation lasts as long as the returned token, so discarding the result ends it at once.
ObserverToken NotificationCenter::addObserverForName(std::string name, const void* sender,
                                                     Callback callback) {
    if (!callback) {
        return {};
    }
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->sender = sender;
    entry->callback = std::move(callback);
    std::lock_guard lock(registry_->mutex);
    entry->id = registry_->nextId++;
    // Read before the move below leaves `entry` null.
    const std::uint64_t id = entry->id;
    registry_->entries.push_back(std::move(entry));
    return ObserverToken(registry_, id);
}

void NotificationCenter::removeEntries(const void* identity, std::string_view name,
                                       const void* sender) {
    if (identity == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<Entry>> dropped;
    std::lock_guard lock(registry_->mutex);
    dropped = registry_->dropIf([&](const Entry& e) {
        if (e.gone()) {
            return true;
        }
        // An empty name or null sender in the request widens the removal, but an entry registered
        // for all names is not removed by a request for one name. Observations held by tokens are
        // never matched.
        return e.weaklyHeld && e.identity == identity && (name.empty() || e.name == name) &&
               (sender == nullptr || e.sender == sender);
    });
}

// The result serves for comparison only; it does not keep the object alive.
const void* NotificationCenter::identityOf(const Value& object) {
    auto shared = object.object();
    return identityOf(shared.get());
}

void NotificationCenter::post(std::string name, Value object, Dictionary userInfo) {
    postWithSender(std::move(name), nullptr, std::move(object), std::move(userInfo));
}

void NotificationCenter::postWithSender(std::string name, const void* sender, Value object,
                                        Dictionary userInfo) {
    Notification notification{std::move(name), std::move(object), std::move(userInfo), sender};
    postNotification(notification);
}

void NotificationCenter::postNotification(const Notification& posted) {
    const Notification* notification = &posted;
    Notification withSender;
    // Copies the notification only when the sender has to be derived from its object; a sender
    // given explicitly is kept.
    if (posted.sender == nullptr && posted.object.isObject()) {
        withSender = posted;
        withSender.sender = identityOf(posted.object);
        notification = &withSender;
    }

    // Observers added during delivery are not in the snapshot and miss this notification.
    std::vector<std::shared_ptr<Entry>> snapshot;
    std::vector<std::shared_ptr<Entry>> dropped;
    {
        std::lock_guard lock(registry_->mutex);
        dropped = registry_->dropIf([](const Entry& e) { return e.gone(); });
        for (const auto& entry : registry_->entries) {
            if (entry->matches(*notification)) {
                snapshot.push_back(entry);
            }
        }
    }
    // Releases expired entries before the callbacks run, not after the whole delivery.
    dropped.clear();

    for (const auto& entry : snapshot) {
        // Skips an entry removed since the snapshot, for instance by an earlier callback. A
        // removal on another thread does not wait for a callback that has already passed this
        // check.
        if (!entry->active) {
            continue;
        }
        // Keeps the owner alive throughout its callback. If this becomes the last reference, the
        // owner is destroyed on the posting thread.
        std::shared_ptr<const void> keepAlive;
        if (entry->weaklyHeld) {
            keepAlive = entry->owner.lock();
            if (!keepAlive) {
                continue;  // dropped at the next registry change
            }
        }
        entry->callback(*notification);
    }
}

// Expired entries may linger until the next sweep, so they are left out of the count.
std::size_t NotificationCenter::observationCount() const {
    std::lock_guard lock(registry_->mutex);
    return static_cast<std::size_t>(std::count_if(registry_->entries.begin(),
                                                  registry_->entries.end(),
                                                  [](const auto& e) { return !e->gone(); }));
}

std::size_t NotificationCenter::observationCount(const void* observer) const {
    std::lock_guard lock(registry_->mutex);
    return static_cast<std::size_t>(std::count_if(
        registry_->entries.begin(), registry_->entries.end(),
        [&](const auto& e) { return !e->gone() && e->weaklyHeld && e->identity == observer; }));
}

// ---------------------------------------------------------------------------------------------

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {
    other.registry_.reset();
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        // Ends the observation this token already held before taking over the other's.
        reset();
        registry_ = std::move(other.registry_);
        other.registry_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

ObserverToken::~ObserverToken() {
    reset();
}

// May be called repeatedly, and after the centre is gone, when the weak pointer no longer locks
// and nothing is left to remove.
void ObserverToken::reset() {
    if (auto registry = registry_.lock()) {
        registry->remove(id_);
    }
    registry_.reset();
    id_ = 0;
}

bool ObserverToken::isActive() const {
    auto registry = registry_.lock();
    if (!registry) {
        return false;
    }
    // Looks the id up in the registry, so the answer is also false once the centre has dropped the
    // entry itself.
    std::lock_guard lock(registry->mutex);
    return std::any_of(registry->entries.begin(), registry->entries.end(),
                       [this](const auto& e) { return e->id == id_; });
}

}  // namespace platform
