/*
 * Draws bytes from OpenSSL's generator and shapes them into integers. The two bounded draws
 * discard the raw values that would favour some results, then reduce the rest with a remainder.
 * The fallback device is the one piece of shared state and is read under a lock.
 */
#include "platform/foundation/Random.h"

#include <openssl/rand.h>

#include <mutex>
#include <random>

namespace platform {

namespace {

std::uint64_t random64() {
    std::uint64_t v = 0;
    randomBytes(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&v), sizeof v));
    return v;
}

}  // namespace

void randomBytes(std::span<std::uint8_t> out) {
    if (out.empty()) {
        return;
    }
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1) {
        return;
    }
    // OpenSSL's generator failed to seed: fall back on the kernel's source directly.
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    for (std::uint8_t& b : out) {
        b = static_cast<std::uint8_t>(device());
    }
}

std::uint32_t random32() {
    return static_cast<std::uint32_t>(random64());
}

std::uint32_t randomUniform(std::uint32_t upperBound) {
    if (upperBound < 2) {
        return 0;
    }
    // Values below 2^32 mod upperBound would make the low residues likelier.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-upperBound) % upperBound;
    // For upperBound 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are repeated, and the
    // 4294967290 values left divide evenly by 10.
    for (;;) {
        const std::uint32_t r = random32();
        if (r >= threshold) {
            return r % upperBound;
        }
    }
}

std::int64_t randomInRange(std::int64_t low, std::int64_t high) {
    if (high <= low) {
        return low;
    }
    // Unsigned arithmetic avoids signed overflow: -3 to 3 gives 7, and the full range wraps to 0.
    const std::uint64_t span =
        static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    if (span == 0) {  // the whole 64-bit range
        return static_cast<std::int64_t>(random64());
    }
    const std::uint64_t threshold = (0 - span) % span;
    for (;;) {
        const std::uint64_t r = random64();
        if (r >= threshold) {
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + r % span);
        }
    }
}

}  // namespace platform
