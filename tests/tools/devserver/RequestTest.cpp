/*
 * Checks how request text is turned into values: form pairs, percent escapes, and lookup of
 * headers and query fields. The first two tests run tables of input and expected result; the last
 * fills a Request by hand, so no server is needed.
 */
#include "tools/devserver/Request.h"

#include <gtest/gtest.h>

namespace {

using devserver::decodeFormText;
using devserver::percentDecode;
using devserver::PlusSign;
using devserver::TextPairs;

TEST(FormText, DecodesPairsInOrder) {
    // Pairs are cut before decoding, at the first '=' only: "a=b=c" gives "b=c", and the escaped
    // signs in "k%3Dx=%26" end up as plain text. Empty pieces between & are dropped, but "=v"
    // keeps its empty name.
    struct Case {
        const char* text;
        TextPairs pairs;
    } cases[] = {
        {"", {}},
        {"a=1&b=2&a=3", {{"a", "1"}, {"b", "2"}, {"a", "3"}}},
        {"a=x+y&b=%E4%B8%AD", {{"a", "x y"}, {"b", "中"}}},
        {"flag&empty=", {{"flag", ""}, {"empty", ""}}},
        {"a=b=c", {{"a", "b=c"}}},
        {"&&a=1&", {{"a", "1"}}},
        {"=v", {{"", "v"}}},
        {"k%3Dx=%26", {{"k=x", "&"}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(decodeFormText(item.text), item.pairs);
    }
}

TEST(PercentDecode, KeepsMalformedTripletsAndTreatsPlusByContext) {
    struct Case {
        const char* text;
        PlusSign plus;
        // A std::string, so that the expected value can hold the NUL decoded from %00.
        std::string decoded;
    } cases[] = {
        {"a%20b", PlusSign::Literal, "a b"},   {"a+b", PlusSign::Literal, "a+b"},
        {"a+b", PlusSign::Space, "a b"},       {"%2b", PlusSign::Space, "+"},
        {"100%", PlusSign::Literal, "100%"},   {"%4", PlusSign::Literal, "%4"},
        {"%zz%41", PlusSign::Literal, "%zzA"}, {"%00x", PlusSign::Literal, std::string("\0x", 2)},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(percentDecode(item.text, item.plus), item.decoded);
    }
}

TEST(RequestView, HeaderLookupIgnoresCaseAndQueryLookupDoesNot) {
    devserver::Request request;
    // X-A stands twice in different case; the lookup gives the first, "1". A missing header reads
    // as empty text, so only hasHeader tells it from an empty one.
    request.headers = {{"Content-Type", "text/plain"}, {"X-A", "1"}, {"x-a", "2"}};
    request.query = {{"Sig", "1"}, {"sig", "2"}};
    EXPECT_EQ(request.header("content-type"), "text/plain");
    EXPECT_EQ(request.header("X-A"), "1");
    EXPECT_EQ(request.header("Missing"), "");
    EXPECT_FALSE(request.hasHeader("Missing"));
    EXPECT_EQ(request.queryValue("sig"), "2");
    EXPECT_FALSE(request.hasQuery("SIG"));
}

}  // namespace
