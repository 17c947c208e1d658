/*
 * Checks that UrlBuilder joins a base and a path, appends query pairs, and escapes values so that
 * the request layer's later escapeWholeUrl neither changes nor doubles the escapes. Addresses come
 * either from a base and path or from an existing URL through fromUrl; addQuery calls are then
 * chained and text() gives the result.
 */
#include "platform/foundation/UrlBuilder.h"

#include <gtest/gtest.h>

#include "platform/foundation/PercentEscape.h"

namespace platform {
namespace {

TEST(UrlBuilder, JoinsBaseAndPathWithOneSlash) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    };
    // All slashes at the seam become one, whether the base has two and the path none or both have
    // one. An empty path adds no slash.
    const Case cases[] = {
        {"http://h:8080", "/qeltAPI/SelectMessage/newstop.ashx",
         "http://h:8080/qeltAPI/SelectMessage/newstop.ashx"},
        {"http://h:8080/", "/qeltAPI/x.ashx", "http://h:8080/qeltAPI/x.ashx"},
        {"http://h/district//", "qeltAPI/x.ashx", "http://h/district/qeltAPI/x.ashx"},
        {"http://h/district", "", "http://h/district"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlBuilder(c.base, c.path).text(), c.url);
    }
}

TEST(UrlBuilder, AppendsPairsInOrderEachValueEscapedOnce) {
    std::string url = UrlBuilder("http://127.0.0.1:8080", "/qeltAPI/SelectMessage/InfoList.ashx")
                          .addQuery("sig", "0123456789")
                          .addQuery("app_key", "9876543210")
                          .addQuery("method", "infolist")
                          .addQuery("name", "政务微博")
                          .addQuery("pageNum", 10)
                          .addQuery("PageStart", 1)
                          .text();
    EXPECT_EQ(url,
              "http://127.0.0.1:8080/qeltAPI/SelectMessage/InfoList.ashx?sig=0123456789"
              "&app_key=9876543210&method=infolist&name=%E6%94%BF%E5%8A%A1%E5%BE%AE%E5%8D%9A"
              "&pageNum=10&PageStart=1");
    // The request layer's whole-URL escaping leaves it as it is.
    EXPECT_EQ(escapeWholeUrl(url), url);
}

TEST(UrlBuilder, ValuesKeepTheirOwnBytes) {
    // Characters with a meaning in a URL, and texts that already look escaped: "%E6" must come
    // back as these three characters, not as a byte.
    const char* values[] = {"a b", "a+b", "k=v&x=y", "100%", "%E6", "部门 公告", "/?#", "\"'<>"};
    for (const char* v : values) {
        std::string url = UrlBuilder("http://h", "/p").addQuery("key", v).text();
        std::string sent = escapeWholeUrl(url);
        std::string query = sent.substr(sent.find("key=") + 4);
        // The two decoders differ on "+", which form decoding reads as a space. Both must return
        // the original, so a space cannot be sent as "+" and a plus sign has to be escaped.
        EXPECT_EQ(formDecode(query), v) << url;
        EXPECT_EQ(percentDecode(query), v) << url;
    }
}

TEST(UrlBuilder, ContinuesAnExistingUrl) {
    struct Case {
        const char* url;
        const char* result;
    };
    // New pairs go before any fragment, and a "?" inside the fragment does not count as the start
    // of a query. An address already ending in "?" or "&" gets no second separator.
    const Case cases[] = {
        {"http://h/Login.ashx?sig=1&method=login",
         "http://h/Login.ashx?sig=1&method=login&username=%E5%BC%A0"},
        {"http://h/Login.ashx", "http://h/Login.ashx?username=%E5%BC%A0"},
        {"http://h/Login.ashx?", "http://h/Login.ashx?username=%E5%BC%A0"},
        {"http://h/Login.ashx?a=1&", "http://h/Login.ashx?a=1&username=%E5%BC%A0"},
        {"http://h/p?a=1#top", "http://h/p?a=1&username=%E5%BC%A0#top"},
        {"http://h/p#x?y", "http://h/p?username=%E5%BC%A0#x?y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlBuilder::fromUrl(c.url).addQuery("username", "张").text(), c.result);
    }
}

}  // namespace
}  // namespace platform
