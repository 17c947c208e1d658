#include "platform/foundation/FreeMemory.h"

#include <malloc.h>

#include <atomic>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

std::atomic<bool> pending{false};

// Clears `pending` once the posted release has run, or was dropped unrun (RunLoop::reset).
struct PendingRelease {
    ~PendingRelease() { pending.store(false, std::memory_order_release); }
};

}  // namespace

void releaseFreeMemorySoon() {
    if (pending.exchange(true, std::memory_order_acq_rel))
        return;
    auto release = std::make_shared<PendingRelease>();
    RunLoop::main().post([release] { malloc_trim(0); });
}

}  // namespace platform
