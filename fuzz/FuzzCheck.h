#pragma once
// What a fuzz target holds its parser to besides not crashing: a broken promise is reported and
// aborts, so libFuzzer (or the corpus replay) records the input as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace fuzz {

inline void check(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
        std::abort();
    }
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at its first `count - 1` zero bytes into `count` fields, the missing ones empty.
inline std::vector<std::string_view> fieldsOf(std::string_view input, std::size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        std::size_t zero = input.find('\0');
        if (zero == std::string_view::npos)
            break;
        out.push_back(input.substr(0, zero));
        input.remove_prefix(zero + 1);
    }
    out.push_back(input);
    out.resize(count);
    return out;
}

}  // namespace fuzz
