/*
 * Checks md5Hex against known digests, giving it each input both as a string and as a byte vector,
 * which must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Md5.h"

using platform::md5Hex;

TEST(Md5, KnownDigests) {
    struct Case {
        std::string text;
        const char* hex;
    };
    // The 80-digit text exceeds one 64-byte MD5 block. The last text passes its length explicitly,
    // because its zero byte would otherwise end it after "a".
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(md5Hex(c.text), c.hex);
        const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_EQ(md5Hex(bytes), c.hex);
    }
    EXPECT_EQ(platform::md5Digest(std::vector<std::uint8_t>{})[0], 0xd4);
}
