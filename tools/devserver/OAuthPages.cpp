/*
 * Builds the answers of a token login and checks the request that starts it. A login request first
 * passes checkTokenClient, the sign-in form carries its values along as hidden fields, and the
 * token goes back in the fragment of a redirect. The functions keep no state between calls apart
 * from a random generator per thread; results go into the caller's Response.
 */
#include "tools/devserver/OAuthPages.h"

#include <random>

#include "tools/devserver/HtmlPage.h"

namespace devserver {

namespace {

// Works on bytes, so each byte of a UTF-8 character gets its own triplet: a space becomes %20 and
// "中" becomes %E4%B8%AD. The unsigned char keeps bytes above 127 from giving a negative index into
// `hex`.
std::string escapeComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool isRedirectAddress(std::string_view address) {
    std::string_view rest;
    if (address.substr(0, 7) == "http://")
        rest = address.substr(7);
    else if (address.substr(0, 8) == "https://")
        rest = address.substr(8);
    else
        return false;
    return !rest.empty() && rest[0] != '/' && address.find('#') == std::string_view::npos &&
           address.find_first_of(" \r\n\"<>") == std::string_view::npos;
}

// One generator per thread, seeded on first use, needs no lock. Each digit is one of 16 equally
// likely values, 128 bits in all.
std::string newAccessToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += hex[random() % 16];
    return token;
}

// Names must match in case. An absent key and an empty value both give "", which callers cannot
// tell apart.
std::string pairValue(const TextPairs& pairs, std::string_view key) {
    for (const auto& [name, value] : pairs) {
        if (name == key)
            return value;
    }
    return {};
}

void answerSignInPage(Response& response, std::string_view heading, std::string_view action,
                      const TextPairs& hidden, std::string_view error) {
    std::string form = "<form method=\"post\" action=\"" + escapeHtml(action) + "\">\n";
    for (const auto& [name, value] : hidden) {
        form += "<input type=\"hidden\" name=\"" + escapeHtml(name) + "\" value=\"" +
                escapeHtml(value) + "\">\n";
    }
    form +=
        "<p><label>帐号 <input type=\"text\" name=\"username\" "
        "autocomplete=\"username\"></label></p>\n"
        "<p><label>密码 <input type=\"password\" name=\"password\"></label></p>\n"
        "<p><button type=\"submit\" id=\"submit\">登录并授权</button></p>\n</form>\n";
    HtmlPage page(heading);
    page.heading(heading);
    if (!error.empty())
        page.line(error);
    page.paragraph("授权后，应用将可以读取你的微博信息并以你的名义发布微博。");
    std::string text = page.text();
    // The form is markup already, with its variable parts escaped above, so it is spliced into the
    // finished page before the last closing body tag. Without that tag insert would throw.
    text.insert(text.rfind("</body>"), form);
    response.setContent(text, "text/html; charset=utf-8");
}

// The pairs ("a", "1") and ("b", "x y") give "#a=1&b=x%20y". Names go in unescaped, so they must
// need no escaping, and `redirect` must not have a fragment yet.
void answerTokenRedirect(Response& response, const std::string& redirect,
                         const TextPairs& fragment) {
    std::string location = redirect + "#";
    for (size_t i = 0; i < fragment.size(); ++i) {
        if (i > 0)
            location += "&";
        location += fragment[i].first + "=" + escapeComponent(fragment[i].second);
    }
    response.status = 302;
    response.setHeader("Location", location);
    response.setContent("", "text/plain; charset=utf-8");
}

void answerSignedInPage(Response& response, std::string_view service) {
    HtmlPage page("授权成功");
    page.heading("授权成功").paragraph("已登录" + std::string(service) + "，请返回应用。");
    response.setContent(page.text(), "text/html; charset=utf-8");
}

void answerLoginError(Response& response, std::string_view message) {
    HtmlPage page("授权失败");
    page.heading("授权失败").paragraph(message);
    response.setContent(page.text(), "text/html; charset=utf-8");
    response.status = 400;
}

// The first failed check decides the message. After false the response already holds the error
// page and the caller should send it; after true it is untouched. An absent "response_type" or
// "redirect_uri" reads as "" and fails.
bool checkTokenClient(const TextPairs& fields, std::string_view appKey, Response& response) {
    if (pairValue(fields, "client_id") != appKey) {
        answerLoginError(response, "应用的client_id无效");
        return false;
    }
    if (pairValue(fields, "response_type") != "token") {
        answerLoginError(response, "response_type必须为token");
        return false;
    }
    if (!isRedirectAddress(pairValue(fields, "redirect_uri"))) {
        answerLoginError(response, "redirect_uri无效");
        return false;
    }
    return true;
}

}  // namespace devserver
