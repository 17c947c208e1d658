/*
 * Hands the making of the identifier straight to the platform layer.
 */
#include "core/ui/kit/UuidString.h"

#include "platform/foundation/Uuid.h"

namespace core {

std::string createUUIDString() {
    return platform::createUuidString();
}

}  // namespace core
