#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "platform/foundation/Random.h"

using platform::randomInRange;
using platform::randomUniform;

TEST(Random, UniformStaysBelowItsBound) {
    EXPECT_EQ(randomUniform(0), 0u);
    EXPECT_EQ(randomUniform(1), 0u);
    std::array<int, 10> counts{};
    for (int i = 0; i < 10000; ++i) {
        const std::uint32_t v = randomUniform(10);
        ASSERT_LT(v, 10u);
        ++counts[v];
    }
    // Each value near 1000; a real fault (a stuck or biased generator) lands far outside.
    for (int c : counts) {
        EXPECT_GT(c, 800);
        EXPECT_LT(c, 1200);
    }
    // With a bound of two thirds of 2^32, a plain modulo would put 2/3 of the draws in the
    // lower half of the range instead of 1/2.
    const std::uint32_t big = 0xAAAAAAABu;
    int low = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t v = randomUniform(big);
        ASSERT_LT(v, big);
        low += v < 0x55555555u;
    }
    EXPECT_GT(low, 1850);
    EXPECT_LT(low, 2150);
}

TEST(Random, RangeIncludesBothEnds) {
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t v = randomInRange(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        sawLow |= v == -3;
        sawHigh |= v == 3;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(randomInRange(5, 5), 5);
    EXPECT_EQ(randomInRange(5, 1), 5);
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        const std::int64_t v = randomInRange(kMin, kMax);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    const std::int64_t top = randomInRange(kMax - 1, kMax);
    EXPECT_TRUE(top == kMax - 1 || top == kMax);
}

TEST(Random, BytesVary) {
    std::array<std::uint8_t, 32> a{};
    std::array<std::uint8_t, 32> b{};
    platform::randomBytes(a);
    platform::randomBytes(b);
    EXPECT_NE(a, b);
}
