#pragma once
// A new random UUID in its standard text form: 36 characters, upper-case hexadecimal digits in
// groups 8-4-4-4-12 joined by "-" (the forum login's device id).

#include <string>

namespace core {

std::string createUUIDString();

}  // namespace core
