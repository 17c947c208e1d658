/*
 * Feeds header text and a content size through ByteRange::resolve and compares the outcome with a
 * table. The rows separate three results: a usable range is Partial, a well-formed range that
 * selects no byte is Unsatisfiable, and text that is not one valid byte range is Whole, as if no
 * range had been asked for.
 */
#include "tools/devserver/ByteRange.h"

#include <gtest/gtest.h>

namespace {

using devserver::ByteRange;
using Kind = ByteRange::Kind;

TEST(ByteRange, ResolvesOneRangeAgainstTheContentSize) {
    struct Case {
        const char* header;
        std::uint64_t size;
        Kind kind;
        // Both ends are inclusive. With 1000 bytes the last position is 999, so the suffix form
        // "bytes=-50" starts at 1000 - 50 = 950.
        std::uint64_t first, last;
    } cases[] = {
        {"bytes=0-99", 1000, Kind::Partial, 0, 99},
        {"bytes=100-", 1000, Kind::Partial, 100, 999},
        {"bytes=990-2000", 1000, Kind::Partial, 990, 999},  // end clipped to the content
        {"bytes=-50", 1000, Kind::Partial, 950, 999},
        {"bytes=-5000", 1000, Kind::Partial, 0, 999},
        {"bytes=999-999", 1000, Kind::Partial, 999, 999},
        {"bytes = 5-9", 1000, Kind::Whole, 0, 0},  // malformed unit: ignored
        {" bytes=5-9 ", 1000, Kind::Partial, 5, 9},
        {"bytes=1000-", 1000, Kind::Unsatisfiable, 0, 0},
        {"bytes=5000-6000", 1000, Kind::Unsatisfiable, 0, 0},
        {"bytes=-0", 1000, Kind::Unsatisfiable, 0, 0},
        {"bytes=0-", 0, Kind::Unsatisfiable, 0, 0},
        {"bytes=-10", 0, Kind::Unsatisfiable, 0, 0},
        {"bytes=9-5", 1000, Kind::Whole, 0, 0},
        {"bytes=0-1,5-9", 1000, Kind::Whole, 0, 0},
        {"items=0-9", 1000, Kind::Whole, 0, 0},
        {"bytes=a-9", 1000, Kind::Whole, 0, 0},
        {"bytes=", 1000, Kind::Whole, 0, 0},
        {"bytes=-", 1000, Kind::Whole, 0, 0},
        {"bytes=18446744073709551616-", 1000, Kind::Whole, 0, 0},  // overflow
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.header);
        ByteRange range = ByteRange::resolve(item.header, item.size);
        EXPECT_EQ(range.kind, item.kind);
        // The zeros in the other rows are fillers, so positions are compared only for Partial.
        if (item.kind == Kind::Partial) {
            EXPECT_EQ(range.first, item.first);
            EXPECT_EQ(range.last, item.last);
        }
    }
}

}  // namespace
