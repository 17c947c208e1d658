/*
 * Compares the URL escapers and decoders with tables of expected text, then checks that decoding
 * undoes escaping. escapeWholeUrl works on a complete address and leaves its separators and
 * existing triplets alone. The component functions take raw text and escape percent signs too.
 * Text outside ASCII is escaped byte by byte from its UTF-8 form, so one Chinese character becomes
 * three triplets.
 */
#include "platform/foundation/PercentEscape.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct EscapeCase {
    const char* in;
    const char* out;
};

TEST(EscapeWholeUrl, EscapesWhatMayNotStandInAUrl) {
    const EscapeCase cases[] = {
        {"http://h:8080/qeltAPI/SelectMessage/InfoList.ashx?sig=1&method=infolist&name=政务微博",
         "http://h:8080/qeltAPI/SelectMessage/InfoList.ashx?sig=1&method=infolist&name="
         "%E6%94%BF%E5%8A%A1%E5%BE%AE%E5%8D%9A"},
        {"http://h/a?method=introduce &companyname=x",
         "http://h/a?method=introduce%20&companyname=x"},
        {"http://h/a?v=%E6%94%BF", "http://h/a?v=%E6%94%BF"},    // existing triplets kept
        {"http://h/a?v=%e6%94%bf", "http://h/a?v=%e6%94%bf"},    // in their own case
        {"http://h/a?v=100%", "http://h/a?v=100%25"},            // lone percent
        {"http://h/a?v=%zz&w=%4", "http://h/a?v=%25zz&w=%254"},  // not two hex digits
        {"http://h/a?v=\"<>\\^`{|}", "http://h/a?v=%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"http://u@h/p;q?a=b+c&d=!$'()*,#frag~[x]", "http://u@h/p;q?a=b+c&d=!$'()*,#frag~[x]"},
        {"", ""},
        {"\x01\x7f\xff", "%01%7F%FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeWholeUrl(c.in), c.out) << c.in;
        // Escaping twice must change nothing more: "100%" becomes "100%25", and that is a valid
        // triplet which the second pass keeps.
        EXPECT_EQ(escapeWholeUrl(escapeWholeUrl(c.in)), c.out) << "twice: " << c.in;
    }
}

TEST(EscapeComponents, QueryComponentFormFieldAndPathSegment) {
    struct Case {
        const char* in;
        const char* query;
        const char* form;
        const char* segment;
    };
    // A space becomes %20 in a query or path but a plus in a form field. A path segment keeps "+",
    // "=", "&", ":" and "@", which the other two escape.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~", "abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b", "a+b", "a%20b"},
        {"a+b", "a%2Bb", "a%2Bb", "a+b"},
        {"k=v&w", "k%3Dv%26w", "k%3Dv%26w", "k=v&w"},
        {"x/y?z#", "x%2Fy%3Fz%23", "x%2Fy%3Fz%23", "x%2Fy%3Fz%23"},
        {"50%", "50%25", "50%25", "50%25"},
        {"%E6", "%25E6", "%25E6", "%25E6"},
        {"部门", "%E9%83%A8%E9%97%A8", "%E9%83%A8%E9%97%A8", "%E9%83%A8%E9%97%A8"},
        {"a:b@c", "a%3Ab%40c", "a%3Ab%40c", "a:b@c"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(escapeQueryComponent(c.in), c.query);
        EXPECT_EQ(escapeFormField(c.in), c.form);
        EXPECT_EQ(escapePathSegment(c.in), c.segment);
    }
}

TEST(PercentDecode, DecodesTripletsAndLeavesMalformedOnes) {
    struct Case {
        const char* in;
        const char* plain;
        const char* form;
    };
    // The two decoders differ only on a plus, which formDecode turns into a space. A malformed
    // triplet stays as text and decoding goes on after it, so "%zz%41" gives "%zzA".
    const Case cases[] = {
        {"%E6%94%BF%e5%8a%a1", "政务", "政务"},
        {"a+b%20c", "a+b c", "a b c"},
        {"%2B", "+", "+"},
        {"100%", "100%", "100%"},
        {"%4", "%4", "%4"},
        {"%zz%41", "%zzA", "%zzA"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(percentDecode(c.in), c.plain);
        EXPECT_EQ(formDecode(c.in), c.form);
    }
    // The expected string is built with a length, because a literal holding just a zero byte would
    // compare as empty.
    EXPECT_EQ(percentDecode("%00"), std::string(1, '\0'));
}

TEST(PercentDecode, UndoesEachEscaping) {
    const char* texts[] = {"政务微博 a+b=c&d/e?f#g%h", "~!*'()", "\x01\xff"};
    for (const char* t : texts) {
        EXPECT_EQ(percentDecode(escapeQueryComponent(t)), t);
        // Form fields need their own decoder: a space was written as a plus, and a real plus as
        // %2B.
        EXPECT_EQ(formDecode(escapeFormField(t)), t);
        EXPECT_EQ(percentDecode(escapePathSegment(t)), t);
    }
}

}  // namespace
}  // namespace platform
