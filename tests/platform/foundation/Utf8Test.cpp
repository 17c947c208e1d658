/*
 * Checks UTF-8 validation and the count of UTF-16 units together, since the length is defined for
 * invalid text too.
 */
#include "platform/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Utf8, ValidityAndUtf16Length) {
    struct Case {
        std::string text;
        bool valid;
        std::size_t utf16;
    };
    // A character above U+FFFF takes two units, so "a😀b" gives 1 + 2 + 1 = 4. In the invalid cases
    // each bad byte counts as one: sixteen letters and a stray byte give 17.
    const Case cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"请稍候...", true, 6},
        {"😀", true, 2},
        {"a😀b", true, 4},
        {"\u00e9\u20ac", true, 2},
        {std::string("\0", 1), true, 1},
        {"\xff", false, 1},
        {"\xe4\xb8", false, 2},          // cut sequence: each byte one unit
        {"\xc0\xaf", false, 2},          // overlong "/"
        {"\xed\xa0\x80", false, 3},      // UTF-16 surrogate
        {"\xf4\x90\x80\x80", false, 4},  // above U+10FFFF
        {"\xf0\x9f\x98", false, 3},
        {"abcdefghijklmnop\x80", false, 17},  // past the ASCII fast path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
        EXPECT_EQ(utf16Length(c.text), c.utf16);
    }
}

}  // namespace
}  // namespace platform
