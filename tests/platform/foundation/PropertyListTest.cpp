/*
 * Reads property lists from XML text into Value trees, writes them back, and checks both
 * directions against exact results. One large document supplies a sample of each kind of element;
 * it is compared value by value and later sent through a temporary file. The other tests use small
 * inputs, mostly ones that must fail. A failure is a result that tests false and carries an error
 * text, so the tests look for a telling part of that text and not the whole message.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/foundation/DateObject.h"
#include "platform/foundation/PropertyList.h"

using platform::Bytes;
using platform::Date;
using platform::DateObject;
using platform::Dictionary;
using platform::List;
using platform::PropertyList;
using platform::Value;

namespace {

// Shared by the reading test and the file round trip, so a key added here must also be added to
// the expected key list. The raw literal keeps its tabs and line breaks, which matter to the
// integer, data and string samples. The DTD is on a reserved .invalid host that never resolves, so
// reading has to succeed without fetching it.
constexpr const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.invalid/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleDisplayName</key>
	<string>高新区</string>
	<key>Skins</key>
	<array>
		<string>pelmora.bundle</string>
		<string></string>
		<string/>
	</array>
	<!-- colours are 24-bit numbers -->
	<key>tint_color</key>
	<integer>2763306</integer>
	<key>negative</key>
	<integer> -42 </integer>
	<key>hex</key>
	<integer>0xFF</integer>
	<key>ratio</key>
	<real>1.5e2</real>
	<key>half</key>
	<real>-.5</real>
	<key>on</key>
	<true/>
	<key>off</key>
	<false></false>
	<key>posted</key>
	<date>2011-05-31T09:46:55Z</date>
	<key>blob</key>
	<data>
	Zm9v
	YmFy
	</data>
	<key>escaped</key>
	<string>a &amp; b &lt;c&gt; &#x4E2D; <![CDATA[<raw & text>]]></string>
	<key>spaces</key>
	<string>  two
lines  </string>
	<key>nested</key>
	<dict>
		<key>empty</key>
		<dict/>
		<key>list</key>
		<array/>
	</dict>
</dict>
</plist>
)";

// Builds a name only and creates nothing. The process id keeps test processes that run side by
// side from using the same file, and the fallback is needed because a std::string must not be
// built from the null that getenv gives for an unset variable.
std::string tempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/plist-test-" + std::to_string(getpid()) + "-" + name;
}

}  // namespace

TEST(PropertyList, ReadsEveryKind) {
    auto result = PropertyList::read(kDocument);
    ASSERT_TRUE(result) << result.error();
    const Value& v = *result;
    ASSERT_TRUE(v.isDictionary());
    // Keys are expected in document order, so this comparison also fails if the dictionary sorts
    // them.
    EXPECT_EQ(v.dictionary().keys(),
              (std::vector<std::string>{"CFBundleDisplayName", "Skins", "tint_color", "negative",
                                        "hex", "ratio", "half", "on", "off", "posted", "blob",
                                        "escaped", "spaces", "nested"}));
    EXPECT_EQ(v["CFBundleDisplayName"], Value("高新区"));
    // An empty element and a self-closing one both give an empty string, not a missing entry.
    EXPECT_EQ(v["Skins"], Value(List{"pelmora.bundle", "", ""}));
    EXPECT_TRUE(v["tint_color"].isInteger());
    // 0x2a2a2a is 42 * 65536 + 42 * 256 + 42 = 2763306, the decimal number in the document.
    EXPECT_EQ(v["tint_color"].longLongValue(), 0x2a2a2a);
    // Blanks around a number are dropped, while the string under "spaces" further down keeps its
    // own.
    EXPECT_EQ(v["negative"].longLongValue(), -42);
    EXPECT_EQ(v["hex"].longLongValue(), 255);
    // The element decides the type: 150 is a whole number but stays a double because it came from
    // <real>.
    EXPECT_TRUE(v["ratio"].isDouble());
    EXPECT_EQ(v["ratio"].doubleValue(), 150.0);
    EXPECT_EQ(v["half"].doubleValue(), -0.5);
    EXPECT_EQ(v["on"], Value(true));
    EXPECT_EQ(v["off"], Value(false));
    EXPECT_EQ(DateObject::dateFromValue(v["posted"]), Date(1306835215));
    EXPECT_EQ(v["posted"].description(), "2011-05-31 09:46:55 +0000");
    // The Base64 is split over two indented lines; the white space between Zm9v and YmFy must be
    // skipped to get foobar.
    EXPECT_EQ(v["blob"], Value(Bytes{'f', 'o', 'o', 'b', 'a', 'r'}));
    // Entities, a character reference and a CDATA section are separate pieces to an XML parser and
    // have to be joined into one string.
    EXPECT_EQ(v["escaped"], Value("a & b <c> 中 <raw & text>"));
    EXPECT_EQ(v["spaces"], Value("  two\nlines  "));
    EXPECT_TRUE(v["nested"]["empty"].isDictionary());
    EXPECT_TRUE(v["nested"]["list"].isList());
    EXPECT_EQ(v["nested"]["list"].count(), 0u);
}

TEST(PropertyList, BareRootAndRepeatedKeys) {
    auto bare = PropertyList::read("<array><integer>1</integer><string>x</string></array>");
    ASSERT_TRUE(bare) << bare.error();
    EXPECT_EQ(*bare, Value(List{1, "x"}));

    auto repeated = PropertyList::read(
        "<plist><dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
        "<key>a</key><integer>3</integer></dict></plist>");
    ASSERT_TRUE(repeated) << repeated.error();
    // A repeated key keeps its first place and takes the last value: a stays ahead of b but holds
    // 3.
    EXPECT_EQ(repeated->dictionary().keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((*repeated)["a"], Value(3));

    // The two ends of the 64-bit range are still integers; one step further in either direction is
    // a failure in the malformed cases below.
    auto edge = PropertyList::read(
        "<plist><array><integer>-9223372036854775808</integer>"
        "<integer>9223372036854775807</integer><real>nan</real><real>+infinity</real>"
        "<real>-inf</real></array></plist>");
    ASSERT_TRUE(edge) << edge.error();
    EXPECT_EQ(edge->at(0).longLongValue(), INT64_MIN);
    EXPECT_EQ(edge->at(1).longLongValue(), INT64_MAX);
    // NaN is unequal even to itself, so it can't be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(edge->at(2).doubleValue()));
    EXPECT_EQ(edge->at(3).doubleValue(), INFINITY);
    EXPECT_EQ(edge->at(4).doubleValue(), -INFINITY);
}

TEST(PropertyList, MalformedDocumentsAreFailures) {
    struct Case {
        std::string document;
        const char* says;
    };
    // 600 nested arrays, each properly closed. A bare <array> root is accepted elsewhere, so only
    // the depth can make this document fail.
    std::string deep;
    for (int i = 0; i < 600; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 600; ++i) {
        deep += "</array>";
    }
    // Each row pairs a document with words its error must contain. Rows that expect only "property
    // list:" leave the rest of the message open.
    const Case cases[] = {
        {"", "property list:"},
        {"not xml at all", "property list:"},
        {"<plist><dict><key>a</key><string>x</string>", "line"},
        {"<plist><dict><key>a</key></dict></plist>", "key \"a\" has no value"},
        {"<plist><dict><key>a</key><key>b</key><string/></dict></plist>", "key \"a\" has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "where a <key> was expected"},
        {"<plist><key>a</key></plist>", "<key> outside a <dict>"},
        {"<plist><integer>12a</integer></plist>", "bad integer \"12a\""},
        {"<plist><integer></integer></plist>", "bad integer"},
        {"<plist><integer>9223372036854775808</integer></plist>", "bad integer"},
        {"<plist><integer>-9223372036854775809</integer></plist>", "bad integer"},
        {"<plist><integer>+-1</integer></plist>", "bad integer"},
        {"<plist><real>1.2.3</real></plist>", "bad real"},
        {"<plist><real>1,5</real></plist>", "bad real"},
        {"<plist><date>2011-05-31</date></plist>", "bad date"},
        {"<plist><date>2011-02-30T00:00:00Z</date></plist>", "bad date"},
        {"<plist><data>Zg=</data></plist>", "bad Base64"},
        {"<plist><data>Zm9v!</data></plist>", "bad Base64"},
        {"<plist><foo/></plist>", "unknown element <foo>"},
        {"<plist><true>yes</true></plist>", "<true> is not empty"},
        {"<plist></plist>", "<plist> holds no value"},
        {"<plist><string/><string/></plist>", "more than one value"},
        {"<plist><array>stray<string/></array></plist>", "text \"stray\" inside <array>"},
        {"<plist><string>a<b/></string></plist>", "<b> inside <string>"},
        {"bplist00\x01\x02", "binary form"},
        {"<plist><string>\xff\xfe</string></plist>", "property list:"},
        {"<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>",
         "entity &e; is not supported"},
        {"<!DOCTYPE plist [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
         "<plist><string>&e;</string></plist>",
         "not supported"},
        {deep, "property list:"},
    };
    for (const Case& c : cases) {
        // The trace is cut to 80 characters because the nested document is 9000 long.
        SCOPED_TRACE(c.document.substr(0, 80));
        auto result = PropertyList::read(c.document);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().find(c.says), std::string::npos) << result.error();
    }
}

// Bytes the declared encoding cannot convert are a failure, also where libxml2 itself would go on
// with the text cut short before them ("新" alone); the problem is not printed on standard error.
TEST(PropertyList, UnconvertibleBytesFailWithoutPrinting) {
    // The second encoding name is misspelled on purpose; its string holds the three UTF-8 bytes of
    // 新 and then a stray FF.
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<plist><string>\xff\xfe</string></plist>",
        "<?xml version=\"1.0\" "
        "encoding=\"UT-F8\"?>\n<plist><string>\xe6\x96\xb0\xff</string></plist>",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        // Capturing ends before the first ASSERT. A return from the test in between would leave
        // standard error captured for the tests that follow.
        testing::internal::CaptureStderr();
        auto result = PropertyList::read(document);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().find("property list: input conversion failed"), std::string::npos)
            << result.error();
    }
}

// Entity a is ten characters and each later one is ten references to the one before, so b expands
// to 100 and k to 10^11. The document itself stays under a kilobyte; reading has to fail without
// building that text.
TEST(PropertyList, EntityExpansionIsNotAmplified) {
    std::string doc = "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">";
    char prev = 'a';
    for (char e = 'b'; e <= 'k'; ++e) {
        doc += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) {
            doc += std::string("&") + prev + ";";
        }
        doc += "\">";
        prev = e;
    }
    doc += "]><plist><string>&k;</string></plist>";
    auto result = PropertyList::read(doc);
    EXPECT_FALSE(result);
}

TEST(PropertyList, WritesTabIndentedXml) {
    // The value 0.1 has no exact binary form, so the expected 0.1 shows that reals are written
    // with no surplus digits. Entries come out in the order given here.
    Dictionary dict{{"name", "a & <b>"}, {"n", 7}, {"x", 0.1}, {"on", true}, {"list", List{}}};
    auto text = PropertyList::write(Value(dict));
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>name</key>\n"
              "\t<string>a &amp; &lt;b&gt;</string>\n"
              "\t<key>n</key>\n"
              "\t<integer>7</integer>\n"
              "\t<key>x</key>\n"
              "\t<real>0.1</real>\n"
              "\t<key>on</key>\n"
              "\t<true/>\n"
              "\t<key>list</key>\n"
              "\t<array/>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyList, RoundTripsThroughAFile) {
    auto original = PropertyList::read(kDocument);
    ASSERT_TRUE(original) << original.error();
    Value value = *original;
    // The three additions are hard to carry as text: the lowest integer, whose magnitude doesn't
    // fit without its sign, a fraction that needs nearly all digits of a double, and an infinity.
    value.mutableDictionary().set("big", Value(static_cast<long long>(INT64_MIN)));
    value.mutableDictionary().set("third", Value(1.0 / 3));
    value.mutableDictionary().set("inf", Value(-INFINITY));

    const std::string path = tempPath("round.plist");
    ASSERT_TRUE(PropertyList::writeFile(value, path));
    auto back = PropertyList::readFile(path);
    // Removed before the result is checked, so that a failed read leaves no file behind.
    unlink(path.c_str());
    ASSERT_TRUE(back) << back.error();
    // Dates come back as new objects: compare them by date, the rest as values.
    EXPECT_EQ(DateObject::dateFromValue((*back)["posted"]), Date(1306835215));
    Value a = value;
    Value b = *back;
    a.mutableDictionary().remove("posted");
    b.mutableDictionary().remove("posted");
    EXPECT_EQ(a, b);
    EXPECT_EQ((*back)["third"].doubleValue(), 1.0 / 3);

    // No test creates this name; the error has to tell which path could not be read.
    auto missing = PropertyList::readFile(tempPath("missing.plist"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.plist"), std::string::npos) << missing.error();
}

TEST(PropertyList, RefusesWhatItCannotWrite) {
    struct Case {
        Value value;
        const char* says;
    };
    // The error names the place as a path from the root: [1] is a list index and .a.b are
    // dictionary keys. Nil and null are reported as different things, and neither can be written.
    const Case cases[] = {
        {Value(), "nil at root"},
        {Value(List{1, Value::null()}), "null at root[1]"},
        {Value(Dictionary{{"a", Dictionary{{"b", Value()}}}}), "nil at root.a.b"},
        {Value(std::make_shared<platform::Object>()), "object at root"},
        {Value("bad \xff utf-8"), "text at root"},
        {Value("bell \x07"), "text at root"},
        {Value(Dictionary{{"k\x01", 1}}), "key at root.k"},
        {Value(std::shared_ptr<platform::Object>(DateObject::make(Date(1e15)))), "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto text = PropertyList::write(c.value);
        ASSERT_FALSE(text);
        EXPECT_NE(text.error().find(c.says), std::string::npos) << text.error();
    }
    // Tab, newline and return are the only characters below 0x20 that XML 1.0 allows, which is why
    // the bell above is refused and these are not.
    EXPECT_TRUE(PropertyList::write(Value("tab\tnewline\nreturn\r")));
}
