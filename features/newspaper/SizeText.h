#pragma once
// The size texts of a page download: megabytes in single precision, printed with "%lf" and
// cut after the second digit behind the point (3.4599 MB shows as "3.45", not rounded).

#include <cstdint>
#include <string>

namespace features {

std::string megabytesText(std::uint64_t bytes);

}  // namespace features
