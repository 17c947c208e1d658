/*
 * Serves the forum's pages and its login. The index and thread pages are built on each request
 * from the same board data, and the thread addresses come from one helper, so links and lookup
 * agree. Login passes the common district checks first, then the application's account, the device
 * id and finally the user list, and the first failure is answered at once. No session is kept:
 * success only returns the user's name and uid.
 */
#include "tools/devserver/ForumSite.h"

#include <vector>

#include "tools/devserver/DistrictQuery.h"
#include "tools/devserver/Envelope.h"
#include "tools/devserver/HtmlPage.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// Collects the values of a repeated parameter in the order in which request.query holds them;
// login depends on that order to tell the two accounts apart.
std::vector<std::string> allValues(const Request& request, std::string_view key) {
    std::vector<std::string> values;
    for (const auto& [name, value] : request.query) {
        if (name == key)
            values.push_back(value);
    }
    return values;
}

void forumIndex(const SampleSite& site, Response& response) {
    HtmlPage page(site.data().forumName());
    page.heading(site.data().forumName());
    for (const auto& board : site.data().forumBoards()) {
        page.subheading(board.name).line(board.description);
        for (const auto& thread : board.threads)
            page.link(addresses::forumThread(thread.id),
                      "【" + thread.status + "】" + thread.title);
    }
    response.setContent(page.text(), kHtml);
}

void forumThread(const SampleSite& site, const Request& request, Response& response) {
    for (const auto& board : site.data().forumBoards()) {
        for (const auto& thread : board.threads) {
            // Compares the whole path with each thread's own address instead of parsing an id, so
            // a path with anything extra falls through to the 404 page.
            if (request.path != addresses::forumThread(thread.id))
                continue;
            HtmlPage page(thread.title);
            page.heading(thread.title).line(board.name + "  " + thread.status);
            for (const auto& post : thread.posts)
                page.subheading(post.author).line(post.date).paragraph(post.text);
            page.link(std::string(addresses::kForumSite), "返回论坛首页");
            response.setContent(page.text(), kHtml);
            return;
        }
    }
    HtmlPage page("帖子不存在");
    page.heading("帖子不存在");
    response.setContent(page.text(), kHtml);
    response.status = 404;
}

void login(const SampleSite& site, const Request& request, Response& response) {
    // Headers and body are checked only for POST, which lets one function serve both methods. The
    // credentials are read from the query string in either case.
    auto query = checkDistrictQuery(request, site.options(), "login");
    if (!query)
        return Envelope::failure(query.error()).writeTo(response);
    auto names = allValues(request, "username");
    auto passwords = allValues(request, "userpassword");
    // Exactly two of each are required, which also makes the indexes 0 and 1 below valid. Index 0
    // is the application's account and index 1 the user's.
    if (names.size() != 2 || passwords.size() != 2)
        return Envelope::failure("参数username和userpassword不完整").writeTo(response);
    if (names[0] != site.options().forumAccountUsername ||
        passwords[0] != site.options().forumAccountPassword)
        return Envelope::failure("应用账号验证失败").writeTo(response);
    // Any value that is not blank passes; it is not compared with anything.
    if (trimmed(request.queryValue("deviceid")).empty())
        return Envelope::failure("缺少参数deviceid").writeTo(response);
    for (const auto& user : site.data().forumUsers()) {
        if (user.username == names[1] && user.password == passwords[1]) {
            Envelope envelope;
            // Replaces the default empty array, because a successful login answers an object.
            envelope.datas = Json::object();
            envelope.datas["username"] = user.username;
            envelope.datas["uid"] = user.uid;
            return envelope.writeTo(response);
        }
    }
    Envelope::failure("用户名或密码错误").writeTo(response);
}

}  // namespace

void registerForumSite(Server& server, std::shared_ptr<const SampleSite> site) {
    server.route("GET", std::string(addresses::kForumSite),
                 [site](const Request&, Response& response) { forumIndex(*site, response); });
    server.routePrefix("GET", std::string(addresses::kForumSite) + "thread/",
                       [site](const Request& request, Response& response) {
                           forumThread(*site, request, response);
                       });
    auto answerLogin = [site](const Request& request, Response& response) {
        login(*site, request, response);
    };
    server.route("POST", std::string(addresses::kForumLogin), answerLogin);
    server.route("GET", std::string(addresses::kForumLogin), answerLogin);
}

}  // namespace devserver
