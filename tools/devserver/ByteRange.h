#pragma once
// Reading one Range request header against a content of known size. Only a single byte range
// is honoured; several ranges, other units and malformed headers ask for the whole content.

#include <cstdint>
#include <string_view>

namespace devserver {

struct ByteRange {
    enum class Kind {
        Whole,          // no usable range: answer 200 with everything
        Partial,        // answer 206 with bytes first..last (inclusive)
        Unsatisfiable,  // answer 416: the range starts past the end
    };
    Kind kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t last = 0;

    // "bytes=0-99", "bytes=100-", "bytes=-50" against `size` bytes of content.
    static ByteRange resolve(std::string_view header, std::uint64_t size);
};

}  // namespace devserver
