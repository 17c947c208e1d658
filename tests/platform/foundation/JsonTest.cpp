/*
 * Checks writeJson and parseJson, which turn a Value into JSON text and back. The writer's output
 * is compared byte for byte, including the order of keys, and its strings also against the
 * nlohmann library. What has no JSON form makes the writer return no text at all, while the reader
 * reports a message together with a nil value. Both sides accept 512 levels of nesting and refuse
 * 513.
 */
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Builds the value from the inside out: it starts with 0 and wraps it once per round, so nested(2,
// false) is [[0]] and depth 0 is the bare number. The loop avoids recursion at great depth.
Value nested(int depth, bool objects) {
    Value v(0);
    for (int i = 0; i < depth; ++i) {
        Value outer;
        if (objects) {
            outer.mutableDictionary().set("k", std::move(v));
        } else {
            outer.mutableList().push_back(std::move(v));
        }
        // The finished wrapper becomes the content of the next round; moving it avoids copying the
        // whole nest each time.
        v = std::move(outer);
    }
    return v;
}

// The innermost list is empty, so a depth of 2 gives "[[]]".
std::string nestedText(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// One row for the writer tests. In the table of refused values json is null and is not looked at.
struct WriteCase {
    const char* name;
    Value value;
    const char* json;
};

TEST(JsonWriter, WritesTheBoundFormByteForByte) {
    // Only quotes, backslashes and control characters below 0x20 are escaped; slashes, DEL and all
    // other characters go out unchanged. Doubles are written briefly, so 2.0 becomes 2 and the
    // text no longer shows that it was a double. Nil and null both become null.
    const WriteCase cases[] = {
        {"empty object", Value(Dictionary{}), "{}"},
        {"empty list", Value(List{}), "[]"},
        {"parameters",
         Value(Dictionary{{"parameters", Dictionary{{"type", "咨询"}, {"username", "张三"}}}}),
         "{\"parameters\":{\"type\":\"咨询\",\"username\":\"张三\"}}"},
        {"insertion order", Value(Dictionary{{"z", 1}, {"a", 2}, {"m", 3}}),
         "{\"z\":1,\"a\":2,\"m\":3}"},
        {"slash as is", Value("http://a.cn/x/y"), "\"http://a.cn/x/y\""},
        {"quote and backslash", Value("a\"b\\c"), "\"a\\\"b\\\\c\""},
        {"short escapes", Value("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\""},
        {"other controls", Value(std::string("\x01\x1f\x00", 3)), "\"\\u0001\\u001f\\u0000\""},
        {"DEL as is", Value("\x7f"), "\"\x7f\""},
        {"line separator as is", Value("\u2028"), "\"\u2028\""},
        {"emoji as is", Value("😀"), "\"😀\""},
        {"integers", Value(List{Value(0), Value(-12), Value(INT64_MAX), Value(INT64_MIN)}),
         "[0,-12,9223372036854775807,-9223372036854775808]"},
        {"doubles", Value(List{Value(3.5), Value(2.0), Value(-0.25), Value(0.1), Value(1e20)}),
         "[3.5,2,-0.25,0.1,1e+20]"},
        {"bools", Value(List{Value(true), Value(false)}), "[true,false]"},
        {"nil and null", Value(List{Value(), Value::null()}), "[null,null]"},
        {"nil top", Value(), "null"},
        {"text top", Value("x"), "\"x\""},
        {"empty key", Value(Dictionary{{"", ""}}), "{\"\":\"\"}"},
        {"nested", Value(Dictionary{{"datas", List{Value(Dictionary{{"id", 1}})}}}),
         "{\"datas\":[{\"id\":1}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = writeJson(c.value);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.json);
    }
}

TEST(JsonWriter, StringsMatchNlohmannOrderedDump) {
    // The second text begins with a zero byte and needs its length spelled out. 0x08 and 0x0c have
    // short escapes while 0x0b has none, so both kinds of escape are compared.
    const std::string texts[] = {"政务微博 & x=1", std::string("\x00\x02\x08\x0b\x0c\x1b", 6),
                                 "\"\\/", "\u00e9\u4e2d\U0001F600", "tab\there"};
    for (const auto& t : texts) {
        nlohmann::ordered_json j;
        // The same text serves as key and as value, so the escaping of both is covered.
        j[t] = t;
        EXPECT_EQ(writeJson(Value(Dictionary{{t, t}})), j.dump());
    }
}

TEST(JsonWriter, RefusesWhatHasNoText) {
    // Bytes and objects have no JSON type, and JSON has no number for NaN or infinity. Invalid
    // UTF-8 includes the less obvious forms: C0 AF is a two-byte spelling of the slash, and ED A0
    // 80 encodes half of a surrogate pair.
    const WriteCase cases[] = {
        {"bytes", Value(Dictionary{{"b", Bytes{1, 2}}}), nullptr},
        {"object", Value(List{Value(std::make_shared<Object>())}), nullptr},
        {"NaN", Value(std::numeric_limits<double>::quiet_NaN()), nullptr},
        {"infinity", Value(List{Value(HUGE_VAL)}), nullptr},
        {"invalid UTF-8 text", Value("\xff"), nullptr},
        {"cut UTF-8 sequence", Value("\xe4\xb8"), nullptr},
        {"surrogate in UTF-8", Value("\xed\xa0\x80"), nullptr},
        {"overlong slash", Value("\xc0\xaf"), nullptr},
        {"invalid UTF-8 key", Value(Dictionary{{"\x80", 1}}), nullptr},
        {"513 lists", nested(513, false), nullptr},
        {"513 dictionaries", nested(513, true), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One bad value deep inside refuses the whole text, so a caller never receives a part of
        // it.
        EXPECT_EQ(writeJson(c.value), std::nullopt);
    }
}

TEST(JsonWriter, WritesExactly512Levels) {
    auto text = writeJson(nested(512, false));
    ASSERT_TRUE(text.has_value());
    // 512 opening and 512 closing brackets around a single 0 make 1025 characters.
    EXPECT_EQ(text->size(), 512u * 2 + 1);
    EXPECT_TRUE(writeJson(nested(512, true)).has_value());
}

TEST(JsonReader, ReadsNumbersExactly) {
    auto r = parseJson(
        "[9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551615,"
        "4611686018427387905,1.5,2.0,1e2,-0]");
    ASSERT_TRUE(r.ok()) << r.error;
    const List& l = r.value.list();
    ASSERT_EQ(l.size(), 9u);
    EXPECT_TRUE(l[0].isInteger());
    EXPECT_EQ(l[0].longLongValue(), INT64_MAX);
    EXPECT_EQ(l[1].longLongValue(), INT64_MIN);
    // This number is one above INT64_MAX. It becomes a double instead of wrapping around to a
    // negative integer.
    EXPECT_TRUE(l[2].isDouble());
    EXPECT_DOUBLE_EQ(l[2].doubleValue(), 9223372036854775808.0);
    EXPECT_TRUE(l[3].isDouble());
    EXPECT_EQ(l[4].longLongValue(), 4611686018427387905LL);  // above 2^53, still exact
    EXPECT_TRUE(l[5].isDouble());
    // A decimal point makes a double even when the number is whole.
    EXPECT_TRUE(l[6].isDouble());
    EXPECT_DOUBLE_EQ(l[7].doubleValue(), 100.0);
    // Without a point or exponent, -0 is an integer, so the sign of the zero is lost.
    EXPECT_TRUE(l[8].isInteger());
}

TEST(JsonReader, ReadsTheAnswerEnvelope) {
    // The text starts with a UTF-8 byte order mark and a blank, which must both be skipped.
    auto r = parseJson(
        "\xEF\xBB\xBF {\"error\":0,\"errormsg\":\"\",\"datas\":[{\"title\":\"新闻\\u4e2d\\/\","
        "\"id\":5,\"x\":null,\"ok\":true}],\"zeta\":1,\"alpha\":2}");
    ASSERT_TRUE(r.ok()) << r.error;
    const Value& v = r.value;
    // The keys come in the order of the text, not sorted: "zeta" stays before "alpha".
    EXPECT_EQ(v.dictionary().keys(),
              (std::vector<std::string>{"error", "errormsg", "datas", "zeta", "alpha"}));
    EXPECT_EQ(v["error"].intValue(), 0);
    EXPECT_TRUE(v["errormsg"].isText());
    const Value& row = v["datas"].at(0);
    EXPECT_EQ(row["title"].text(), "新闻中/");
    // A key present with null reads as null, a key that is absent as nil, so callers can tell them
    // apart.
    EXPECT_TRUE(row["x"].isNull());
    EXPECT_TRUE(row["missing"].isNil());
    EXPECT_TRUE(row["ok"].isBool());
}

// The later value replaces the earlier one without moving the key, so "a" becomes 3 and still
// comes before "b".
TEST(JsonReader, RepeatedKeyKeepsFirstPlaceLastValue) {
    auto r = parseJson("{\"a\":1,\"b\":2,\"a\":3}");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.dictionary().keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.value["a"].intValue(), 3);
}

TEST(JsonReader, ScalarsAtTheTopRead) {
    EXPECT_TRUE(parseJson("null").value.isNull());
    EXPECT_EQ(parseJson(" \"x\" ").value.text(), "x");
    EXPECT_EQ(parseJson("12").value.longLongValue(), 12);
}

TEST(JsonReader, ErrorsGiveAMessageAndNil) {
    // Besides broken syntax the list has a character after a complete value, a raw byte that is
    // not UTF-8, and an escape for half a surrogate pair with no partner.
    const char* bad[] = {
        "",        "not json", "{\"a\":1",    "{\"a\":1}x", "[1,]",
        "{'a':1}", "\"\xff\"", "\"\\ud800\"", "NaN",        "<html>500</html>",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        auto r = parseJson(text);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        // Nothing read before the error is handed out: {"a":1 without its closing brace gives nil,
        // not a dictionary with "a".
        EXPECT_TRUE(r.value.isNil());
    }
}

TEST(JsonReader, NestingLimit) {
    EXPECT_TRUE(parseJson(nestedText(512)).ok());
    auto deep = parseJson(nestedText(513));
    EXPECT_FALSE(deep.ok());
    // The message has to state the limit, so changing the limit means changing this check too.
    EXPECT_NE(deep.error.find("512"), std::string::npos);
    // Far deeper input must fail cleanly, not exhaust the stack.
    EXPECT_FALSE(parseJson(nestedText(200000)).ok());
}

TEST(JsonRoundTrip, WriteThenReadGivesTheSameValue) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; if integers passed through a
    // double it would come back as 9007199254740992.
    Value v(Dictionary{{"parameters", Dictionary{{"content", "一\n二\t\"三\""},
                                                 {"id", 9007199254740993LL},
                                                 {"ratio", 0.1},
                                                 {"list", List{Value(true), Value::null()}}}}});
    auto text = writeJson(v);
    ASSERT_TRUE(text);
    auto back = parseJson(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, v);
    // Writing the result again must give the same text, which also covers the order of the keys.
    EXPECT_EQ(writeJson(back.value), text);
}

}  // namespace
}  // namespace platform
