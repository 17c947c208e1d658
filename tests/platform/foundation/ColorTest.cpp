/*
 * Builds colours from hex text, from 24-bit numbers and from channels, and compares the results
 * with each other and with the named colours. Text that doesn't fit the format gives no colour at
 * all, never a partial one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Color.h"

using platform::Color;

TEST(Color, FromHexText) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> rgb;
    };
    // At most one prefix, "0x", "0X" or "#", may stand before exactly six hex digits in either
    // case. Shorthand, signs, surrounding spaces and trailing text are refused.
    const Case cases[] = {
        {"2a2a2a", 0x2a2a2a},        {"4A667B", 0x4a667b},
        {"0xff8800", 0xff8800},      {"0XFF8800", 0xff8800},
        {"#a54404", 0xa54404},       {"000000", 0x000000},
        {"ffffff", 0xffffff},        {"", std::nullopt},
        {"0x", std::nullopt},        {"#", std::nullopt},
        {"fff", std::nullopt},       {"ff88000", std::nullopt},
        {"0xff880", std::nullopt},   {"ggffff", std::nullopt},
        {" 2a2a2a", std::nullopt},   {"2a2a2a ", std::nullopt},
        {"0x#ff8800", std::nullopt}, {"#0xff8800", std::nullopt},
        {"-2a2a2", std::nullopt},    {"0xff8800_dark", std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing spaces visible when a case fails.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        auto got = Color::fromHex(c.text);
        if (!c.rgb) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, Color::fromRgb24(*c.rgb));
    }
}

TEST(Color, ChannelsAndAlpha) {
    // Channels are bytes divided by 255: 0xff gives 1.0, 0x80 gives 128 / 255 and 0x00 gives 0.
    const Color c = Color::fromRgb24(0xff8000, 0.5);
    EXPECT_DOUBLE_EQ(c.r, 1.0);
    EXPECT_DOUBLE_EQ(c.g, 128.0 / 255);
    EXPECT_DOUBLE_EQ(c.b, 0.0);
    EXPECT_DOUBLE_EQ(c.a, 0.5);
    // Only the low 24 bits count.
    EXPECT_EQ(Color::fromRgb24(0x12ff8000), Color::fromRgb24(0xff8000));
    // Equality with the named colours also pins the alpha that is used when none is passed.
    EXPECT_EQ(Color::fromRgb24(0), Color::black());
    EXPECT_EQ(Color::fromRgb24(0xffffff), Color::whiteColor());
    EXPECT_DOUBLE_EQ(Color::fromHex("0x2a2a2a", 0.25)->a, 0.25);
    EXPECT_EQ(Color::rgba(1, 0, 0), Color::red());
    EXPECT_TRUE(Color::clear().isClear());
    EXPECT_EQ(Color::red().withAlpha(0.3).a, 0.3);
}
