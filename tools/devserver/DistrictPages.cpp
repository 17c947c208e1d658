/*
 * Answers GET requests for the district's HTML pages. A route handler takes the id out of the
 * request path, looks it up in the sample site's data and writes the finished page into the
 * response; an id that matches nothing ends in the shared 404 page. The overview is a single page
 * and needs no id. Handlers only read the site data and keep nothing between requests.
 */
#include "tools/devserver/DistrictPages.h"

#include "tools/devserver/HtmlPage.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SiteBase.h"

namespace devserver {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// "<prefix><id>.html" → id, or "" when the path has another form.
std::string pageId(std::string_view path, std::string_view prefix) {
    if (path.substr(0, prefix.size()) != prefix)
        return {};
    std::string_view rest = path.substr(prefix.size());
    constexpr std::string_view suffix = ".html";
    // The size test keeps the subtraction from wrapping below zero and refuses a bare ".html", so
    // "12.html" gives "12" and a well-formed path never gives an empty id.
    if (rest.size() <= suffix.size() || rest.substr(rest.size() - suffix.size()) != suffix)
        return {};
    return std::string(rest.substr(0, rest.size() - suffix.size()));
}

void notFound(Response& response) {
    HtmlPage page("页面不存在");
    page.heading("页面不存在").paragraph("您访问的页面不存在或已被删除。");
    response.setContent(page.text(), kHtml);
    response.status = 404;
}

// Keeps the first ten characters and turns slashes into dashes: "2013/05/06 10:30:00" gives
// "2013-05-06". This counts on a four-digit year and a two-digit month and day.
std::string dateOnly(const std::string& serverDate) {
    std::string out = serverDate.substr(0, 10);
    for (char& c : out) {
        if (c == '/')
            c = '-';
    }
    return out;
}

void articlePage(const Server& server, const SampleSite& site, const Request& request,
                 Response& response) {
    std::string id = pageId(request.path, addresses::kArticlePrefix);
    std::string base = siteBase(server, site);
    // News items are tried first, so an id present in both lists shows the news item. Only this
    // branch adds a picture.
    if (const NewsItem* item = site.data().newsItem(id)) {
        HtmlPage page(item->title);
        page.heading(item->title)
            .line(item->dept + "  " + dateOnly(item->date))
            .picture(base + addresses::picture("banner", item->id), item->title);
        for (const auto& paragraph : item->paragraphs)
            page.paragraph(paragraph);
        response.setContent(page.text(), kHtml);
    } else if (const PublicItem* entry = site.data().publicItem(id)) {
        HtmlPage page(entry->title);
        page.heading(entry->title).line(entry->dept + "  " + dateOnly(entry->date));
        for (const auto& paragraph : entry->paragraphs)
            page.paragraph(paragraph);
        response.setContent(page.text(), kHtml);
    } else {
        notFound(response);
    }
}

void bookPage(const Server& server, const SampleSite& site, const Request& request,
              Response& response) {
    // A malformed path gives the id "", which goes through the same lookup as an unknown one.
    const Book* book = site.data().book(pageId(request.path, addresses::kBookPrefix));
    if (!book)
        return notFound(response);
    HtmlPage page(book->title);
    page.heading(book->title)
        .line("作者：" + book->author + "  出版社：" + book->publisher)
        .picture(siteBase(server, site) + addresses::picture("book", book->id), book->title);
    for (const auto& paragraph : book->paragraphs)
        page.paragraph(paragraph);
    response.setContent(page.text(), kHtml);
}

void overviewPage(const SampleSite& site, Response& response) {
    HtmlPage page(site.data().overviewTitle());
    page.heading(site.data().overviewTitle());
    for (const auto& section : site.data().overview()) {
        page.subheading(section.heading);
        for (const auto& paragraph : section.paragraphs)
            page.paragraph(paragraph);
    }
    response.setContent(page.text(), kHtml);
}

}  // namespace

void registerDistrictPages(Server& server, std::shared_ptr<const SampleSite> site) {
    // The handlers keep this plain pointer, so the server must outlive them at the same address.
    // The site is captured as a shared_ptr copy, which keeps its data alive.
    const Server* self = &server;
    server.routePrefix("GET", std::string(addresses::kArticlePrefix),
                       [self, site](const Request& request, Response& response) {
                           articlePage(*self, *site, request, response);
                       });
    server.routePrefix("GET", std::string(addresses::kBookPrefix),
                       [self, site](const Request& request, Response& response) {
                           bookPage(*self, *site, request, response);
                       });
    server.route("GET", std::string(addresses::kOverviewPage),
                 [site](const Request&, Response& response) { overviewPage(*site, response); });
    // The overview page lies under this prefix too, so its exact route has to be matched ahead of
    // this one.
    server.routePrefix("GET", "/qeltAPI/Account/",
                       [](const Request&, Response& response) { notFound(response); });
}

}  // namespace devserver
