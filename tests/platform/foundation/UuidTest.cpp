/*
 * Checks that random UUIDs have the standard 36-character text form with capital hex digits, and
 * that parsing reverses printing while refusing malformed text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/foundation/Uuid.h"

using platform::Uuid;

TEST(Uuid, RandomTextForm) {
    // Collects the texts of all 200 rounds, so that a repeat makes insert report failure.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = platform::createUuidString();
        ASSERT_EQ(text.size(), 36u) << text;
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(text[k], '-') << text;
            } else {
                EXPECT_TRUE((text[k] >= '0' && text[k] <= '9') ||
                            (text[k] >= 'A' && text[k] <= 'F'))
                    << text;
            }
        }
        EXPECT_EQ(text[14], '4') << text;                                          // version
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;  // variant
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
    }
}

TEST(Uuid, ReadsItsTextBack) {
    // Small letters are accepted on reading, but printing gives capitals.
    auto u = Uuid::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(u->bytes()[0], 0xE6);
    EXPECT_EQ(u->bytes()[15], 0x5F);
    const Uuid r = Uuid::random();
    EXPECT_EQ(Uuid::fromString(r.uuidString()), r);

    // Covers missing dashes, one digit too few or too many, a wrong separator and a non-hex
    // letter. The last has the right length and dashes, with braces in place of two digits.
    const char* bad[] = {
        "",
        "E621E1F8C36C495A93FC0C247A3E6E5F",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF",
        "E621E1F8-C36C-495A-93FC_0C247A3E6E5F",
        "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
        "{621E1F8-C36C-495A-93FC-0C247A3E6E5}",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(Uuid::fromString(text)) << text;
    }
}
