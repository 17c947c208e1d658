/*
 * Checks the Value type and its Dictionary: numeric readings of texts and numbers, the difference
 * between nil and null, forgiving access to containers, copying, key order and printed
 * descriptions. Tables of cases drive the readings and descriptions, and SCOPED_TRACE names the
 * failing entry where a loop makes several checks. Readings do not fail: what cannot be read gives
 * zero, false, an empty container or nil, so calls can be chained without checks.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

// One text with the four readings expected of it. They are listed separately because they do not
// follow from each other: "1e3" is 1 as an integer, which stops at the "e", but 1000 as a double.
struct TextNumberCase {
    const char* text;
    // Clamped to the int range, so "2147483648" reads as INT_MAX while longLongValue still gives
    // it exactly.
    int intValue;
    std::int64_t longLongValue;
    double doubleValue;
    // Not the same as "non-zero": the text "0.5" is false, although the number 0.2 is true in the
    // next table, and "YES", "true" and "  y" are true without any digits.
    bool boolValue;
};

// Leading-number readings of texts, as the phone platform reads them.
const TextNumberCase kTextNumbers[] = {
    {"", 0, 0, 0.0, false},
    {"abc", 0, 0, 0.0, false},
    {"42", 42, 42, 42.0, true},
    {"  -12abc", -12, -12, -12.0, true},
    {"\n\t+7", 7, 7, 7.0, true},
    {"- 5", 0, 0, 0.0, false},
    {"3.9", 3, 3, 3.9, true},
    {"0.5", 0, 0, 0.5, false},
    {"007", 7, 7, 7.0, true},
    {"000", 0, 0, 0.0, false},
    {"1e3", 1, 1, 1000.0, true},
    {"3.5e2x", 3, 3, 350.0, true},
    {"2e", 2, 2, 2.0, true},
    {"2e+", 2, 2, 2.0, true},
    {".5", 0, 0, 0.5, false},
    {"-.5", 0, 0, -0.5, false},
    {".", 0, 0, 0.0, false},
    {"2147483647", INT_MAX, 2147483647LL, 2147483647.0, true},
    {"2147483648", INT_MAX, 2147483648LL, 2147483648.0, true},
    {"-2147483649", INT_MIN, -2147483649LL, -2147483649.0, true},
    {"9223372036854775807", INT_MAX, INT64_MAX, 9223372036854775807.0, true},
    {"9223372036854775808", INT_MAX, INT64_MAX, 9223372036854775808.0, true},
    {"-9223372036854775808", INT_MIN, INT64_MIN, -9223372036854775808.0, true},
    {"-99999999999999999999", INT_MIN, INT64_MIN, -99999999999999999999.0, true},
    {"1234567890123456789", INT_MAX, 1234567890123456789LL, 1234567890123456789.0, true},
    {"YES", 0, 0, 0.0, true},
    {"true", 0, 0, 0.0, true},
    {"  y", 0, 0, 0.0, true},
    {"no", 0, 0, 0.0, false},
    {"false", 0, 0, 0.0, false},
    {"1e999", 1, 1, HUGE_VAL, true},
    {"0x1A", 0, 0, 0.0, false},
    {"inf", 0, 0, 0.0, false},
    {"１２", 0, 0, 0.0, false},  // full-width digits are not digits
};

TEST(ValueReadings, TextsReadTheirLeadingNumber) {
    for (const auto& c : kTextNumbers) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        Value v(c.text);
        EXPECT_EQ(v.intValue(), c.intValue);
        EXPECT_EQ(v.longLongValue(), c.longLongValue);
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.doubleValue);
        EXPECT_EQ(v.boolValue(), c.boolValue);
    }
}

// Doubles lose their fraction towards zero, so -3.99 gives -3, and values out of range stop at the
// limits of the target type. NaN reads as 0 in both integer forms, yet its boolean reading is
// true.
TEST(ValueReadings, NumbersConvertTruncatingAndSaturating) {
    struct Case {
        Value v;
        int i;
        std::int64_t ll;
        double d;
        bool b;
    };
    const Case cases[] = {
        {Value(3.99), 3, 3, 3.99, true},
        {Value(-3.99), -3, -3, -3.99, true},
        {Value(0.2), 0, 0, 0.2, true},
        {Value(1e300), INT_MAX, INT64_MAX, 1e300, true},
        {Value(-1e300), INT_MIN, INT64_MIN, -1e300, true},
        {Value(std::numeric_limits<double>::quiet_NaN()), 0, 0, 0, true},
        {Value(5000000000LL), INT_MAX, 5000000000LL, 5e9, true},
        {Value(-5000000000LL), INT_MIN, -5000000000LL, -5e9, true},
        {Value(true), 1, 1, 1.0, true},
        {Value(false), 0, 0, 0.0, false},
        {Value(0), 0, 0, 0.0, false},
        {Value(), 0, 0, 0.0, false},
        {Value::null(), 0, 0, 0.0, false},
        {Value(List{Value(1)}), 0, 0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.description());
        EXPECT_EQ(c.v.intValue(), c.i);
        EXPECT_EQ(c.v.longLongValue(), c.ll);
        // NaN equals nothing, itself included, so the comparison is skipped for it and the table's
        // 0 in that column goes unused.
        if (!std::isnan(c.v.doubleValue())) {
            EXPECT_DOUBLE_EQ(c.v.doubleValue(), c.d);
        }
        EXPECT_EQ(c.v.boolValue(), c.b);
    }
}

// Nil stands for no value at all, null for an explicit JSON null. They are never equal to each
// other.
TEST(ValueKinds, NilAndNullAreDistinct) {
    Value nil;
    Value null = Value::null();
    EXPECT_TRUE(nil.isNil());
    EXPECT_FALSE(nil.isNull());
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.isNil());
    EXPECT_FALSE(nil == null);
    EXPECT_TRUE(null == Value::null());
    EXPECT_TRUE(Value::nil().isNil());
}

TEST(ValueKinds, UnsignedAboveInt64BecomesDouble) {
    // This is 2^64 - 1, too large for a signed 64-bit integer, so it is kept as a double.
    // INT64_MAX, just inside the range, stays an integer.
    Value big(18446744073709551615ULL);
    EXPECT_TRUE(big.isDouble());
    EXPECT_DOUBLE_EQ(big.doubleValue(), 18446744073709551615.0);
    Value fits(static_cast<unsigned long long>(INT64_MAX));
    EXPECT_TRUE(fits.isInteger());
    EXPECT_EQ(fits.longLongValue(), INT64_MAX);
}

TEST(ValueKinds, NumbersCompareByValue) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value(1), Value(1.5));
    // INT64_MAX converted to double rounds up to exactly this number, so comparing the two as
    // doubles would wrongly call them equal.
    EXPECT_NE(Value(INT64_MAX), Value(9223372036854775808.0));
    EXPECT_NE(Value(1), Value("1"));
    // Exact 64-bit integers stay distinct even where doubles would merge them.
    EXPECT_NE(Value(9007199254740993LL), Value(9007199254740992LL));
}

TEST(ValueAccess, MissingKeysAndIndexesAnswerNil) {
    Value row(Dictionary{{"title", "新闻"}, {"id", 7}});
    EXPECT_EQ(row["title"].text(), "新闻");
    EXPECT_TRUE(row["nope"].isNil());
    // Asking a dictionary for an index, or a list for a key, answers nil just as a missing entry
    // does.
    EXPECT_TRUE(row.at(0).isNil());
    // A text has no keys, so a lookup chain goes on giving nil instead of failing.
    EXPECT_TRUE(row["title"]["deeper"].isNil());
    Value list(List{Value(1), Value(2)});
    EXPECT_EQ(list.at(1).intValue(), 2);
    EXPECT_TRUE(list.at(2).isNil());
    EXPECT_TRUE(list["title"].isNil());
    // text() does not convert: a number gives an empty text, not "5".
    EXPECT_EQ(Value(5).text(), "");
    EXPECT_TRUE(Value("x").list().empty());
    // Texts are counted in bytes: two characters of three bytes each make 6.
    EXPECT_EQ(Value("新闻").count(), 6u);
    EXPECT_EQ(list.count(), 2u);
}

// Asking for a mutable container of another kind replaces the value with an empty one. Nil becomes
// a dictionary, and the text "text" is lost when it becomes a list.
TEST(ValueAccess, MutableContainersStartEmpty) {
    Value v;
    v.mutableDictionary().set("a", 1);
    EXPECT_EQ(v["a"].intValue(), 1);
    Value t("text");
    t.mutableList().push_back(Value(2));
    ASSERT_TRUE(t.isList());
    EXPECT_EQ(t.count(), 1u);
}

TEST(ValueAccess, ContainersCopyByValue) {
    Value a(Dictionary{{"k", List{Value(1)}}});
    Value b = a;
    // The change is made one level down, which shows that the nested list is independent too, not
    // just the outer dictionary.
    b.mutableDictionary().find("k")->mutableList().push_back(Value(2));
    EXPECT_EQ(a["k"].count(), 1u);
    EXPECT_EQ(b["k"].count(), 2u);
}

TEST(DictionaryOrder, KeepsFirstInsertionPosition) {
    Dictionary d;
    d.set("b", 1);
    d.set("a", 2);
    d.set("c", 3);
    // Setting an existing key replaces the value but leaves the key in first place.
    d.set("b", 4);
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d["b"].intValue(), 4);
    EXPECT_TRUE(d.remove("a"));
    EXPECT_FALSE(d.remove("a"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(d["a"].isNil());
}

TEST(DictionaryOrder, EntriesWithRepeatedKeysKeepFirstPositionLastValue) {
    // The extra "k1" at the end makes n + 1 entries collapse to n. It keeps its place at index 1
    // and takes the later value "last".
    for (int n : {4, 40}) {  // both sides of the hashed path
        std::vector<Dictionary::Entry> entries;
        for (int i = 0; i < n; ++i)
            entries.emplace_back("k" + std::to_string(i), Value(i));
        entries.emplace_back("k1", Value("last"));
        Dictionary d(std::move(entries));
        SCOPED_TRACE(n);
        ASSERT_EQ(d.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(d.keys()[1], "k1");
        EXPECT_EQ(d["k1"].text(), "last");
        EXPECT_EQ(d.keys().back(), "k" + std::to_string(n - 1));
    }
}

TEST(DictionaryOrder, EqualityIgnoresOrder) {
    Dictionary a{{"x", 1}, {"y", 2}};
    Dictionary b{{"y", 2}, {"x", 1}};
    EXPECT_EQ(a, b);
    b.set("x", 3);
    EXPECT_FALSE(a == b);
}

// A value and the exact text that description() must give for it.
struct DescriptionCase {
    Value value;
    const char* text;
};

TEST(ValueDescription, ScalarsPrintAsThePlatformPrintsThem) {
    // Doubles switch to exponent form between 1e16 and 1e17, and whole ones print without a
    // decimal point. Bytes are printed in hex, grouped by four.
    const DescriptionCase cases[] = {
        {Value(), "(null)"},
        {Value::null(), "<null>"},
        {Value("新闻 text"), "新闻 text"},
        {Value(""), ""},
        {Value(42), "42"},
        {Value(-7LL), "-7"},
        {Value(INT64_MIN), "-9223372036854775808"},
        {Value(true), "1"},
        {Value(false), "0"},
        {Value(3.5), "3.5"},
        {Value(2.0), "2"},
        {Value(-0.25), "-0.25"},
        {Value(0.1), "0.1"},
        {Value(1.0 / 3.0), "0.3333333333333333"},
        {Value(100.0), "100"},
        {Value(1e16), "10000000000000000"},
        {Value(1e17), "1e+17"},
        {Value(1.5e-7), "1.5e-07"},
        {Value(0.001), "0.001"},
        {Value(0.0), "0"},
        {Value(Bytes{0x48, 0x65, 0x6c, 0x6c, 0x6f}), "<48656c6c 6f>"},
        {Value(Bytes{}), "<>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.description(), c.text);
    }
}

TEST(ValueDescription, ContainersPrintInPropertyListForm) {
    // Inside a container, texts of plain letters and digits stay bare, while an empty text or one
    // with a space, dot, dash or underscore is quoted. Characters beyond ASCII become \U and four
    // hex digits for each UTF-16 unit, so the emoji takes two; on its own, a text prints
    // unchanged. A nested container is indented by four more spaces, and its opening bracket is
    // preceded by the indentation of its own level.
    const DescriptionCase cases[] = {
        {Value(List{}), "(\n)"},
        {Value(Dictionary{}), "{\n}"},
        {Value(List{Value(1), Value("abc"), Value::null()}),
         "(\n    1,\n    abc,\n    \"<null>\"\n)"},
        {Value(Dictionary{{"error", 0}, {"errormsg", ""}}),
         "{\n    error = 0;\n    errormsg = \"\";\n}"},
        {Value(Dictionary{{"title", "a b"}, {"q", "say \"hi\"\n"}}),
         "{\n    title = \"a b\";\n    q = \"say \\\"hi\\\"\\n\";\n}"},
        {Value(Dictionary{{"imageurl", "http://x.cn/a.jpg"}, {"access_token", "abc123"}}),
         "{\n    imageurl = \"http://x.cn/a.jpg\";\n    \"access_token\" = abc123;\n}"},
        {Value(List{Value(-7), Value(true), Value(Bytes{1, 2})}),
         "(\n    \"-7\",\n    1,\n    \"<0102>\"\n)"},
        {Value(List{Value("新闻")}), "(\n    \"\\U65b0\\U95fb\"\n)"},
        {Value(List{Value("😀")}), "(\n    \"\\Ud83d\\Ude00\"\n)"},
        {Value(Dictionary{{"datas", List{Value(1), Value(2)}}, {"d", Dictionary{{"c", 1}}}}),
         "{\n    datas =     (\n        1,\n        2\n    );\n    d =     {\n        c = 1;\n    "
         "};\n}"},
        {Value(List{Value(List{Value(1)}), Value(3.5)}),
         "(\n        (\n        1\n    ),\n    \"3.5\"\n)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.description(), c.text);
    }
}

// A minimal object whose description contains a space, so that quoting shows when it is printed
// inside a list.
class Record final : public Object {
  public:
    std::string description() const override { return "record 7"; }
};

TEST(ValueDescription, ObjectsPrintTheirOwnDescription) {
    auto r = std::make_shared<Record>();
    Value v(std::static_pointer_cast<Object>(r));
    EXPECT_EQ(v.description(), "record 7");
    // The typed getter hands back the same object, not a copy.
    EXPECT_EQ(v.objectAs<Record>(), r);
    EXPECT_EQ(Value(List{v}).description(), "(\n    \"record 7\"\n)");
    // An empty object pointer prints like nil.
    EXPECT_EQ(Value(std::shared_ptr<Object>()).description(), "(null)");
}

}  // namespace
}  // namespace platform
