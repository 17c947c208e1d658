/*
 * Checks the URL text helpers and image scaling against known inputs and results. urlWithString
 * accepts or refuses text as it stands, while escapedUrlWithString first escapes what a URL cannot
 * hold; both give no value for empty text.
 */
#include "core/ui/kit/UrlAdditions.h"

#include <gtest/gtest.h>

#include "core/ui/kit/ImageScale.h"
#include "platform/ui/Image.h"

// The whole scheme has to match, in either letter case: HTTPS passes, httpx and 1http do not. The
// data and file schemes count as web too.
TEST(UrlAdditionsTest, WebUrlsByTheirScheme) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"http://h/a.png", true},    {"HTTPS://h/a.png", true},
        {"Ftp://h/a", true},         {"ftps://h/a", true},
        {"data:image/png,xx", true}, {"file:///tmp/a.png", true},
        {"mailto:a@b.c", false},     {"images/a.png", false},
        {"/images/a.png", false},    {"", false},
        {"httpx://h/a", false},      {"1http://h", false},
        {"://h/a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::isWebURL(c.url), c.web) << c.url;
}

TEST(UrlAdditionsTest, UrlWithStringRefusesWhatNoUrlHolds) {
    struct Case {
        const char* text;
        bool forms;
    };
    const Case cases[] = {
        {"http://h:8080/a/b.png?x=1&y=%E5%9B%BE#f", true},
        {"images/a.png", true},
        {"", false},
        {"http://h/a b.png", false},
        {"http://h/图.png", false},
        {"http://h/a%2.png", false},
        {"http://h/a%", false},
        {"http://h/<a>", false},
    };
    // A percent sign needs two hex digits after it, so a%2.png fails at the dot.
    for (const Case& c : cases)
        EXPECT_EQ(core::urlWithString(c.text).has_value(), c.forms) << c.text;
    EXPECT_EQ(core::urlWithString("http://h/a.png").value(), "http://h/a.png");
}

// A percent sign is escaped only where it starts no valid escape: %E5 stays, the trailing 50%
// becomes 50%25.
TEST(UrlAdditionsTest, EscapedUrlKeepsExistingEscapesAndEscapesTheRest) {
    EXPECT_EQ(core::escapedUrlWithString("http://h/图 1.png?a=%E5&b=50%").value(),
              "http://h/%E5%9B%BE%201.png?a=%E5&b=50%25");
    EXPECT_FALSE(core::escapedUrlWithString(""));
}

TEST(UrlAdditionsTest, ScaleToSizeStretchesToExactlyThatSize) {
    platform::ImagePtr square = platform::Image::imageNamed("rr_side.png");
    ASSERT_TRUE(square);
    platform::ImagePtr scaled = core::scaleToSize(square, {50, 100});
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), (platform::Size{50, 100}));
    // At scale 1 a point is one pixel, hence 50 pixels for a width of 50.
    EXPECT_EQ(scaled->scale(), 1);
    EXPECT_EQ(scaled->pixelWidth(), 50);
    EXPECT_FALSE(core::scaleToSize(nullptr, {50, 100}));
}
