/*
 * Checks the functions that hash, classify and escape strings, read and build URL queries, and
 * order version strings. The tests call them directly with literal inputs and share no state, so
 * they can run in any order. One test also feeds the query builder's output to the query reader,
 * tying the escaping on one side to the unescaping on the other.
 */
#include "microblog/sina/StringAdditions.h"

#include <gtest/gtest.h>

#include <compare>

namespace {

using namespace microblog;

TEST(StringAdditionsTest, Md5IsThirtyTwoLowerCaseDigits) {
    EXPECT_EQ(md5Hash(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hash(platform::Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hash(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // The two characters are six UTF-8 bytes, so the text overload has to hash the encoded bytes,
    // not the characters.
    EXPECT_EQ(md5Hash(std::string_view("微博")),
              md5Hash(platform::Bytes{0xE5, 0xBE, 0xAE, 0xE5, 0x8D, 0x9A}));
}

TEST(StringAdditionsTest, GuidsAreHyphenatedAndNew) {
    const std::string a = generateGuid();
    // 32 hex digits and 4 hyphens; the first hyphen follows 8 digits, at index 8.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_NE(a, generateGuid());
}

TEST(StringAdditionsTest, BlankTests) {
    struct Case {
        const char* text;
        bool whitespaceAndNewlines;
        bool emptyOrWhitespace;
    } cases[] = {
        {"", true, true},        {" \t ", true, true},  {"\n", true, false},
        {" \r\n ", true, false}, {" a ", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWhitespaceAndNewlines(c.text), c.whitespaceAndNewlines) << c.text;
        EXPECT_EQ(isEmptyOrWhitespace(c.text), c.emptyOrWhitespace) << c.text;
    }
}

TEST(StringAdditionsTest, QueryDictionaryTakesWellFormedPairs) {
    // A semicolon separates pairs just as & does, and "c" is dropped because it has no equals
    // sign.
    const platform::Dictionary d = queryDictionaryUsingEncoding("a=1&b=2;c");
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d["a"].text(), "1");
    EXPECT_EQ(d["b"].text(), "2");

    // Of two equal keys the later value wins. Pairs are dropped for an escape that is not hex, for
    // %E5 alone, which is an incomplete UTF-8 sequence, and for a second equals sign. An empty
    // value is kept.
    const platform::Dictionary e =
        queryDictionaryUsingEncoding("name=%E5%BE%AE%20x&a=1&a=2&bad=%zz&half=%E5&x=1=2&k=");
    EXPECT_EQ(e["name"].text(), "微 x");
    EXPECT_EQ(e["a"].text(), "2");
    EXPECT_EQ(e["k"].text(), "");
    EXPECT_FALSE(e.contains("bad"));
    EXPECT_FALSE(e.contains("half"));
    EXPECT_FALSE(e.contains("x"));
}

TEST(StringAdditionsTest, AddingAQueryEscapesEachValueOnce) {
    EXPECT_EQ(stringByAddingQueryDictionary("http://h/p", {{"q", "a=b?c"}, {"n", "微 博&"}}),
              "http://h/p?q=a%3Db%3Fc&n=%E5%BE%AE%20%E5%8D%9A%26");
    EXPECT_EQ(stringByAddingQueryDictionary("http://h/p?x=1", {{"y", "2"}}), "http://h/p?x=1&y=2");
    // What the dictionary reads back is what went in.
    const std::string url = stringByAddingQueryDictionary("", {{"v", "1%2&3=4"}});
    // substr(1) cuts the question mark that the builder puts in front even of an empty URL.
    EXPECT_EQ(queryDictionaryUsingEncoding(url.substr(1))["v"].text(), "1%2&3=4");
}

TEST(StringAdditionsTest, VersionOrdering) {
    using std::strong_ordering;
    struct Case {
        const char* a;
        const char* b;
        strong_ordering expected;
    } cases[] = {
        {"2.0", "2.0", strong_ordering::equal},     {"2.0a3", "2.0", strong_ordering::less},
        {"2.0", "2.0a3", strong_ordering::greater}, {"2.0a3", "2.0a10", strong_ordering::less},
        {"2.0a3", "2.0a3", strong_ordering::equal}, {"1.9", "2.0", strong_ordering::less},
        {"2.1a1", "2.0", strong_ordering::greater},
    };
    // The number decides first, so 2.1a1 is above 2.0; for equal numbers the suffixed version is
    // lower. Suffix digits compare as numbers: a3 is below a10.
    for (const Case& c : cases)
        EXPECT_TRUE(versionStringCompare(c.a, c.b) == c.expected) << c.a << " vs " << c.b;
}

TEST(StringAdditionsTest, UrlEncodingEscapesReservedCharactersAndBlanks) {
    EXPECT_EQ(URLEncodedString("a b&c"), "a%20b%26c");
    EXPECT_EQ(URLEncodedString("!*'();:@&=+$,/?%#[]"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(URLEncodedString("微-._~"), "%E5%BE%AE-._~");
}

}  // namespace
