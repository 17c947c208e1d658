#pragma once
// Random numbers from the system's cryptographic generator (OpenSSL's), like the phone
// platform's arc4random family. Safe from any thread.

#include <cstdint>
#include <span>

namespace platform {

std::uint32_t random32();
// Uniform in [0, upperBound), without modulo bias; 0 when upperBound is 0 or 1.
std::uint32_t randomUniform(std::uint32_t upperBound);
// Uniform in [low, high], both included; `low` when high < low.
std::int64_t randomInRange(std::int64_t low, std::int64_t high);
void randomBytes(std::span<std::uint8_t> out);

}  // namespace platform
