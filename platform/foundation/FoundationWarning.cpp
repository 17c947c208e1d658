/*
 * Writes to stderr, passing the length so `line` needs no terminator.
 */
#include "platform/foundation/FoundationWarning.h"

#include <cstdio>

namespace platform {

void foundationWarning(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform
