/*
 * Compares escaped markup with expected text for each choice of quotes. Ampersands and angle
 * brackets are replaced whatever the choice, which decides only about double and single quotes.
 */
#include "platform/foundation/MarkupEscape.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MarkupEscape, EscapesTheQuotesAskedFor) {
    struct Case {
        const char* in;
        MarkupQuotes quotes;
        const char* out;
    };
    const Case cases[] = {
        {"a&b<c>d", MarkupQuotes::None, "a&amp;b&lt;c&gt;d"},
        {"\"x\" 'y'", MarkupQuotes::None, "\"x\" 'y'"},
        {"\"x\" 'y'", MarkupQuotes::Double, "&quot;x&quot; 'y'"},
        {"\"x\" 'y'", MarkupQuotes::DoubleSingle, "&quot;x&quot; &#39;y&#39;"},
        {"&amp;", MarkupQuotes::Double, "&amp;amp;"},  // escaped again: the text is not markup
        {"政务 <b>", MarkupQuotes::DoubleSingle, "政务 &lt;b&gt;"},
        {"", MarkupQuotes::DoubleSingle, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeMarkup(c.in, c.quotes), c.out) << c.in;
    }
    // Only the appended text is escaped; the tag already in the string must stay as it is.
    std::string out = "<k>";
    appendEscapedMarkup(out, "1<2", MarkupQuotes::None);
    EXPECT_EQ(out, "<k>1&lt;2");
}

}  // namespace
}  // namespace platform
