/*
 * Loads the sample site into the test's devserver and sends it requests over HTTP. SetUp needs the
 * base fixture's running server before it can register the site. A request helper takes a path,
 * usually built by queryPath with the signature parameters in front, and toAnswer turns the
 * client's result into a SiteAnswer.
 */
#include "tests/support/SampleSiteFixture.h"

#include "platform/foundation/AppFolders.h"

namespace testing_support {

std::string sampleDataFolder() {
    return platform::AppFolders::findResourcesDirectory() + "/sample";
}

namespace {

// Query values escaped as query components (Chinese text, blanks).
std::string escapeQuery(std::string_view query) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: bytes of UTF-8 text would be negative as a signed char, which
    // isalnum and the index into hex cannot take.
    for (unsigned char c : query) {
        // '&' and '=' pass so that the pairs stay separate, and '%' so that text already escaped
        // is not escaped twice. A blank (0x20) becomes "%20".
        if (std::isalnum(c) || c == '&' || c == '=' || c == '-' || c == '_' || c == '.' ||
            c == '~' || c == '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

SiteAnswer toAnswer(const httplib::Result& result) {
    SiteAnswer answer;
    // No answer arrived at all, so the SiteAnswer keeps its initial values.
    if (!result)
        return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.code = result->get_header_value("code");
    answer.contentType = result->get_header_value("Content-Type");
    answer.json = devserver::Json::parse(answer.body, nullptr, false);
    return answer;
}

}  // namespace

void SampleSiteFixture::SetUp() {
    DevServerFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only. Without this check
    // server() would dereference a null pointer below.
    if (HasFatalFailure())
        return;
    auto site = devserver::SampleSite::load(siteOptions());
    ASSERT_TRUE(site) << site.error();
    site_ = *site;
    devserver::registerSampleSite(server(), site_);
}

devserver::SampleSiteOptions SampleSiteFixture::siteOptions() const {
    devserver::SampleSiteOptions options;
    options.dataDir = sampleDataFolder();
    options.cacheDir = cache_.path();
    return options;
}

std::string SampleSiteFixture::signedQuery(std::string_view query) const {
    // The signature pair always comes first, so the escaped query can simply be joined with '&':
    // "a=b c" ends up as "&a=b%20c" after app_key.
    std::string out = "?sig=" + options().sig + "&app_key=" + options().appKey;
    if (!query.empty())
        out += "&" + escapeQuery(query);
    return out;
}

std::string SampleSiteFixture::queryPath(std::string_view endpoint, std::string_view query) const {
    return "/qeltAPI/SelectMessage/" + std::string(endpoint) + ".ashx" + signedQuery(query);
}

httplib::Headers SampleSiteFixture::requestLayerHeaders() {
    return {{"te_method", "doAction"}, {"te_version", "1.0"}};
}

SiteAnswer SampleSiteFixture::post(std::string_view endpoint, std::string_view query,
                                   std::string_view body) {
    return postTo(queryPath(endpoint, query), body, requestLayerHeaders());
}

SiteAnswer SampleSiteFixture::postTo(const std::string& pathAndQuery, std::string_view body,
                                     const httplib::Headers& headers) {
    // Each request gets its own client, so no connection or client setting carries over to the
    // next. The path goes out without a signature being added; callers include signedQuery() when
    // they want one.
    httplib::Client client(server().host(), port());
    return toAnswer(client.Post(pathAndQuery, headers, std::string(body), "application/json"));
}

SiteAnswer SampleSiteFixture::get(const std::string& pathAndQuery,
                                  const httplib::Headers& headers) {
    httplib::Client client(server().host(), port());
    return toAnswer(client.Get(pathAndQuery, headers));
}

}  // namespace testing_support
