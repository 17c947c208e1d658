#pragma once
// One console line from the foundation's stores (user defaults, secret store, settings):
// damaged files moved aside, loose file modes, failed writes.

#include <string_view>

namespace platform {

void foundationWarning(std::string_view line);

}  // namespace platform
