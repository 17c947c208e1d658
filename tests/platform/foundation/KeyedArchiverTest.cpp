/*
 * Sends values through a KeyedArchiver and back through a KeyedUnarchiver, then checks the answers
 * for keys that hold nothing usable. The encode calls fill the archiver, archivedData() yields the
 * archive, and fromData() parses it into a reader. Both of those steps return a result that can
 * fail, whereas the decode calls report a bad key only by a zero, false or nil value.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;

TEST(KeyedArchiverTest, EveryKindRoundTripsInWritingOrder) {
    KeyedArchiver out;
    out.encodeObject("text", platform::Value("中文 & text"));
    // The value lies above 2^53, so a trip through a double would round it and the comparison
    // below would fail.
    out.encodeInt64("big", std::numeric_limits<std::int64_t>::max() - 1);
    out.encodeInt32("small", -7);
    out.encodeBool("flag", true);
    out.encodeDouble("lat", 31.2304);
    out.encodeObject("data", platform::Value(platform::Bytes{0, 1, 255}));
    out.encodeObject("none", platform::Value());
    // The nil encoded under "none" leaves no key.
    ASSERT_EQ(out.entries().keys(),
              (std::vector<std::string>{"text", "big", "small", "flag", "lat", "data"}));

    auto archive = out.archivedData();
    ASSERT_TRUE(archive) << archive.error();
    auto in = KeyedUnarchiver::fromData(archive.value());
    ASSERT_TRUE(in) << in.error();
    EXPECT_EQ(in.value().decodeObject("text").text(), "中文 & text");
    EXPECT_EQ(in.value().decodeInt64("big"), std::numeric_limits<std::int64_t>::max() - 1);
    EXPECT_EQ(in.value().decodeInt32("small"), -7);
    EXPECT_TRUE(in.value().decodeBool("flag"));
    EXPECT_DOUBLE_EQ(in.value().decodeDouble("lat"), 31.2304);
    EXPECT_EQ(in.value().decodeObject("data").bytes(), (platform::Bytes{0, 1, 255}));
    EXPECT_FALSE(in.value().containsValueForKey("none"));
}

TEST(KeyedArchiverTest, MissingMismatchedAndOversizedValuesReadAsZero) {
    KeyedArchiver out;
    out.encodeInt64("wide", std::int64_t{1} << 40);
    // Text is not converted on reading: decodeInt64 gives 0 here, not 7.
    out.encodeObject("text", platform::Value("7"));
    auto in = KeyedUnarchiver::fromData(out.archivedData().value());
    ASSERT_TRUE(in);
    EXPECT_EQ(in.value().decodeInt32("wide"), 0);
    EXPECT_EQ(in.value().decodeInt64("text"), 0);
    EXPECT_FALSE(in.value().decodeBool("absent"));
    EXPECT_TRUE(in.value().decodeObject("absent").isNil());
}

TEST(KeyedArchiverTest, ABrokenArchiveIsAFailure) {
    EXPECT_FALSE(KeyedUnarchiver::fromData("<plist><dict><key>a</key>"));
    // Here the markup is complete, but its root is a string where keyed values need a dictionary.
    EXPECT_FALSE(KeyedUnarchiver::fromData("<plist><string>x</string></plist>"));
}

}  // namespace
