/*
 * Encodes text and bytes, decodes them again, and lists the malformed texts that decoding must
 * refuse. Decoding returns an optional, so an empty result from empty text stays distinct from a
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Base64.h"

using platform::base64Decode;
using platform::base64Encode;

TEST(Base64, KnownVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The growing prefixes of "foobar" cover each remainder of the length divided by three: one
    // byte left over gives "==", two give "=", none gives no padding.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"新浪微博", "5paw5rWq5b6u5Y2a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(base64Encode(std::string_view(c.plain)), c.encoded);
        auto decoded = base64Decode(c.encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    // Counting down puts 255, 254, 253 first, which encode as "//79". The checks below make sure
    // both special characters really occur in the text that is decoded.
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
    const std::string text = base64Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(base64Decode(text), bytes);
    // Lengths 0 to 7 meet every padding case at least twice.
    for (std::size_t n = 0; n < 8; ++n) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(base64Decode(base64Encode(part)), part) << n;
    }
}

TEST(Base64, DecodeRefusesBadText) {
    const char* bad[] = {
        "Zg",        // no padding
        "Zg=",       // short padding
        "Zm9",       // length not a multiple of four
        "Zg==Zg==",  // padding inside
        "Z===",      // three padding characters
        "=Zm9",      // padding first
        "Zm=v",      // padding before data
        "Zm9v\n",    // white space
        "Zm 9v",
        "Zm9-",  // URL-safe alphabet
        "Zm9_",     "Zm9\x80", "====",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(base64Decode(text));
    }
    // Only the top two bits of the second character count here. "g" is 32 and "h" is 33, which
    // differ in a dropped bit, so both decode to the byte 0x66.
    EXPECT_EQ(base64Decode("Zh=="), base64Decode("Zg=="));  // unused bits ignored
}
