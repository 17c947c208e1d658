#pragma once
// The path of a file in the application's resources folder.

#include <string>
#include <string_view>

namespace core {

// <resources folder>/<name>.
std::string resourcePathForName(std::string_view name);

}  // namespace core
