/*
 * Splits web addresses into scheme, host, port, path and fragment, and checks which texts are
 * refused with an empty result. Parsed addresses are then compared with sameEndpoint, which relies
 * on the lower-casing and default ports that parsing supplies.
 */
#include "platform/foundation/AddressParts.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AddressParts, ReadsWhereAnAddressLeads) {
    struct Case {
        const char* address;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* fragment;  // nullptr: none
    };
    // Scheme and host are lower-cased, a missing port becomes 80 or 443, and a missing path
    // becomes "/". A bare "#" gives an empty fragment, which differs from none. Colons inside IPv6
    // brackets don't start a port, and an address inside the query doesn't disturb the path.
    const Case cases[] = {
        {"HTTP://Example.COM", "http", "example.com", 80, "/", nullptr},
        {"https://h/a/b?x=1#t=2", "https", "h", 443, "/a/b", "t=2"},
        {"http://h:8080?q#", "http", "h", 8080, "/", ""},
        {"http://[::1]:9000/cb#a=b", "http", "[::1]", 9000, "/cb", "a=b"},
        {"http://[::1]/cb", "http", "[::1]", 80, "/cb", nullptr},
        {"http://h/p?next=http://other/#x", "http", "h", 80, "/p", "x"},
    };
    for (const auto& c : cases) {
        auto parts = AddressParts::parse(c.address);
        ASSERT_TRUE(parts.has_value()) << c.address;
        EXPECT_EQ(parts->scheme, c.scheme) << c.address;
        EXPECT_EQ(parts->host, c.host) << c.address;
        EXPECT_EQ(parts->port, c.port) << c.address;
        EXPECT_EQ(parts->path, c.path) << c.address;
        EXPECT_EQ(parts->fragment.has_value(), c.fragment != nullptr) << c.address;
        if (c.fragment != nullptr && parts->fragment) {
            EXPECT_EQ(*parts->fragment, c.fragment) << c.address;
        }
    }
}

TEST(AddressParts, RefusesWhatIsNotAPlainWebAddress) {
    // Besides other schemes and missing hosts, this covers user names, an empty port, a letter
    // after the digits, and 123456, which is above the highest port, 65535.
    for (const char* address :
         {"", "h/p", "ftp://h/p", "javascript://h", "http://", "http://user@h/p", "http://h:/p",
          "http://h:80a/p", "http://h:123456/p", "http://:80/p"}) {
        EXPECT_FALSE(AddressParts::parse(address).has_value()) << address;
    }
}

TEST(AddressParts, SameEndpointIgnoresQueryAndFragmentOnly) {
    auto base = AddressParts::parse("http://h:80/cb");
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->sameEndpoint(*AddressParts::parse("HTTP://H/cb?x=1#y")));
    // Each address changes one part: scheme (and with it the default port), port, path or host.
    for (const char* other : {"https://h/cb", "http://h:81/cb", "http://h/cb/more", "http://g/cb"})
        EXPECT_FALSE(base->sameEndpoint(*AddressParts::parse(other))) << other;
}

}  // namespace
}  // namespace platform
