#include "platform/foundation/Locks.h"

#include <unordered_map>

namespace platform {

struct InstanceLock::Slot {
    std::recursive_mutex mutex;
    int users = 0;  // holders and waiters; guarded by the table's mutex
};

namespace {

struct InstanceTable {
    std::mutex mutex;
    // Node-based: a slot keeps its address while others are added and removed.
    std::unordered_map<const void*, InstanceLock::Slot> slots;
};

InstanceTable& instanceTable() {
    static InstanceTable* const table = new InstanceTable();
    return *table;
}

}  // namespace

InstanceLock::InstanceLock(const void* instance) : instance_(instance) {
    auto& table = instanceTable();
    {
        std::lock_guard lock(table.mutex);
        slot_ = &table.slots[instance];
        ++slot_->users;
    }
    slot_->mutex.lock();
}

InstanceLock::~InstanceLock() {
    auto& table = instanceTable();
    slot_->mutex.unlock();
    std::lock_guard lock(table.mutex);
    if (--slot_->users == 0) {
        table.slots.erase(instance_);
    }
}

}  // namespace platform
