/*
 * Answers the sample site's query addresses and its mailbox with JSON envelopes. A query goes to
 * answerQuery, which finds the table entry by path, checks the request against that entry's method
 * value, and takes from its handler either a finished envelope or a full list that it cuts to the
 * requested page. The endpoint handlers only read the sample data and return a result or a
 * Failure; answerQuery writes the response. The paging convention depends on the endpoint and, in
 * one case, on the list asked for.
 */
#include "tools/devserver/DistrictEndpoints.h"

#include <charconv>
#include <functional>
#include <map>

#include "tools/devserver/DistrictQuery.h"
#include "tools/devserver/Envelope.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SiteBase.h"

namespace devserver {

namespace {

// What an endpoint sees of a checked request.
struct Call {
    // The references are borrowed from answerQuery, so a Call must not outlive the request it was
    // made for.
    const SampleSite& site;
    const Request& request;
    const DistrictQuery& query;
    std::string base;  // the site's base address

    const SampleData& data() const { return site.data(); }
    // Copied into a string of its own, so the trimmed text does not depend on what queryValue
    // returned.
    std::string value(std::string_view key) const {
        return std::string(trimmed(request.queryValue(key)));
    }
};

// All rows of an endpoint's list before paging, or an error envelope.
using Rows = platform::Result<Json>;
using Answer = platform::Result<Envelope>;

struct Endpoint {
    // Compared with the path, less its ".ashx" ending. districtPaging uses it too, there with
    // exact case.
    std::string name;    // "newscenter"
    // Can differ from the name: selectphotolist answers "photo".
    std::string method;  // the "method" query value it answers
    // Lists are paged in the endpoint's convention; a single answer (the job detail, the
    // overview) builds the whole envelope itself.
    std::function<Rows(const Call&)> rows;
    // Each entry sets either this or rows. answerQuery tries this one first and otherwise calls
    // rows unchecked, so an entry with neither would throw std::bad_function_call.
    std::function<Answer(const Call&)> answer;
};

bool contains(std::string_view text, std::string_view key) {
    // An empty key is found in every text: searchpost without a key lists all jobs, while
    // searchnews refuses it beforehand.
    return text.find(key) != std::string_view::npos;
}

// --- news ---------------------------------------------------------------------------------

Json newsRow(const Call& call, const NewsItem& item) {
    Json row = Json::object();
    row["id"] = item.id;
    row["newstitle"] = item.title;
    row["newsabstract"] = item.abstract;
    row["newstime"] = item.date;
    row["newspath"] = call.base + addresses::picture("thumb", item.id);
    row["url"] = call.base + addresses::article(item.id);
    row["dept"] = item.dept;
    return row;
}

Rows newstop(const Call& call) {
    Json rows = Json::array();
    for (const NewsItem* item : call.data().topNews()) {
        Json row = Json::object();
        row["id"] = item->id;
        // This is the banner picture; the article's address goes into "url".
        row["newstopurl"] = call.base + addresses::picture("banner", item->id);
        row["newstoptitle"] = item->title;
        row["url"] = call.base + addresses::article(item->id);
        row["newstime"] = item->date;
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows newscenter(const Call& call) {
    // The spelling of this key is part of the request format, so changing it changes which
    // requests are understood.
    std::string name = call.value("topTiltle");
    const NewsChannel* channel = call.data().newsChannel(name);
    if (!channel)
        return platform::Failure{"没有该栏目：" + name};
    Json rows = Json::array();
    for (const auto& item : channel->items)
        rows.push_back(newsRow(call, item));
    return rows;
}

Rows searchnews(const Call& call) {
    std::string type = call.value("type");
    std::string key = call.value("key");
    // Checked before the type, so a request with both wrong hears about the key.
    if (key.empty())
        return platform::Failure{"请输入关键字"};
    Json rows = Json::array();
    if (type == "新闻") {
        for (const auto& channel : call.data().newsChannels()) {
            for (const auto& item : channel.items) {
                // One hit in the title, the abstract or a paragraph is enough. Nothing removes
                // duplicates, so an item held by two channels is listed twice.
                bool hit = contains(item.title, key) || contains(item.abstract, key);
                for (const auto& paragraph : item.paragraphs)
                    hit = hit || contains(paragraph, key);
                if (!hit)
                    continue;
                // Built only to reuse its picture and article addresses; the search result names
                // other fields differently, such as "title" for "newstitle" and "date" for
                // "newstime".
                Json row = newsRow(call, item);
                Json out = Json::object();
                out["title"] = item.title;
                out["newsabstract"] = item.abstract;
                out["date"] = item.date;
                out["newspath"] = row["newspath"];
                out["url"] = row["url"];
                out["dept"] = item.dept;
                rows.push_back(std::move(out));
            }
        }
    } else if (type == "图片") {
        for (const auto& album : call.data().albums()) {
            for (const auto& photo : album.photos) {
                // A hit in the album's title brings in all its photos, whatever their own titles
                // say.
                if (!contains(photo.title, key) && !contains(album.title, key))
                    continue;
                Json row = Json::object();
                row["url"] = call.base + addresses::picture("photo", photo.key);
                row["title"] = photo.title;
                rows.push_back(std::move(row));
            }
        }
    } else {
        return platform::Failure{"参数type无效：" + type};
    }
    return rows;
}

// --- public lists, albums -------------------------------------------------------------------

Rows publiclist(const Call& call) {
    // The list's name arrives as "id". answerQuery passes the same value to districtPaging, so it
    // also decides how the list is paged.
    std::string name = call.value("id");
    const PublicList* list = call.data().publicList(name);
    if (!list)
        return platform::Failure{"没有该列表：" + name};
    Json rows = Json::array();
    for (const auto& item : list->items) {
        Json row = Json::object();
        row["id"] = item.id;
        row["title"] = item.title;
        row["url"] = call.base + addresses::article(item.id);
        row["date"] = item.date;
        row["dept"] = item.dept;
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows selectphotolist(const Call& call) {
    Json rows = Json::array();
    for (const auto& album : call.data().albums()) {
        Json row = Json::object();
        row["id"] = std::to_string(album.id);
        row["title"] = album.title;
        // Counts and album ids go out as text: an album of 12 photos has "12" here.
        row["num"] = std::to_string(album.photos.size());
        row["url"] = call.base + addresses::picture("album", std::to_string(album.id));
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows photonext(const Call& call) {
    std::string text = call.value("id");
    int id = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Only text that is wholly a decimal integer is looked up. "7x", empty text or an overflowing
    // number leaves the album null and ends in the same failure as an unknown id.
    const Album* album = error == std::errc{} && end == text.data() + text.size() && !text.empty()
                             ? call.data().album(id)
                             : nullptr;
    if (!album)
        return platform::Failure{"没有该相册：" + text};
    Json rows = Json::array();
    for (const auto& photo : album->photos) {
        Json row = Json::object();
        row["url"] = call.base + addresses::picture("photo", photo.key);
        row["title"] = photo.title;
        rows.push_back(std::move(row));
    }
    return rows;
}

// --- microblog accounts -------------------------------------------------------------------

Rows infolist(const Call& call) {
    std::string name = call.value("name");
    const AccountGroup* group = call.data().accountGroup(name);
    if (!group)
        return platform::Failure{"没有该分类：" + name};
    Json rows = Json::array();
    for (const auto& account : group->accounts) {
        Json row = Json::object();
        row["title"] = account.title;
        row["type"] = account.type;
        row["weiboname"] = account.weiboname;
        row["id"] = account.id;
        row["detailurl"] = account.description;
        rows.push_back(std::move(row));
    }
    return rows;
}

// --- talent ---------------------------------------------------------------------------------

Json jobRow(const Job& job) {
    Json row = Json::object();
    row["id"] = job.id;
    row["postName"] = job.postName;
    row["companyName"] = job.companyName;
    row["time"] = job.time;
    return row;
}

Rows recruit(const Call& call) {
    // The presence of "name" turns the filter on, not its content: without it every job is listed,
    // while an empty name is looked up like any other company.
    bool byCompany = call.request.hasQuery("name");
    std::string name = call.value("name");
    // An unknown company is a failure, but a known one without jobs gives an empty list.
    if (byCompany && !call.data().company(name))
        return platform::Failure{"没有该企业：" + name};
    Json rows = Json::array();
    for (const auto& job : call.data().jobs()) {
        if (!byCompany || job.companyName == name)
            rows.push_back(jobRow(job));
    }
    return rows;
}

Rows searchpost(const Call& call) {
    std::string type = call.value("type");
    std::string key = call.value("key");
    if (type != "职位" && type != "公司")
        return platform::Failure{"参数type无效：" + type};
    Json rows = Json::array();
    for (const auto& job : call.data().jobs()) {
        // The check above leaves just two types, so the second branch can only mean the company.
        const std::string& field = type == "职位" ? job.postName : job.companyName;
        if (contains(field, key))
            rows.push_back(jobRow(job));
    }
    return rows;
}

// Returns only the company's jobs; answerQuery adds the profile from companyProfile once they are
// paged.
Rows introduce(const Call& call) {
    std::string name = call.value("companyname");
    if (!call.data().company(name))
        return platform::Failure{"没有该企业：" + name};
    Json rows = Json::array();
    for (const auto& job : call.data().jobs()) {
        if (job.companyName == name)
            rows.push_back(jobRow(job));
    }
    return rows;
}

// The company's own profile, beside the positions of its "datas".
Json companyProfile(const Call& call) {
    Json profile = Json::object();
    // introduce has already refused an unknown company by the time answerQuery calls this, so the
    // empty profile is merely a fallback.
    if (const Company* company = call.data().company(call.value("companyname"))) {
        profile["companyName"] = company->name;
        profile["nature"] = company->nature;
        profile["scale"] = company->scale;
        profile["industry"] = company->industry;
        profile["introduce"] = company->introduce;
        profile["location"] = company->location;
    }
    return profile;
}

Answer jobdetails(const Call& call) {
    std::string id = call.value("id");
    const Job* job = call.data().job(id);
    if (!job)
        return platform::Failure{"没有该职位：" + id};
    // Null if the job names a company that the data lacks. The job is still answered, with
    // location, mail, phone and person as empty texts.
    const Company* company = call.data().company(job->companyName);
    Envelope envelope;
    // The details stand beside "datas" in the envelope, so the list itself stays empty.
    envelope.datas = Json::array();
    Json& extra = envelope.extra;
    extra["id"] = job->id;
    extra["postName"] = job->postName;
    extra["jobseniority"] = job->years;
    extra["time"] = job->time;
    extra["degree"] = job->degree;
    extra["wage"] = job->wage;
    extra["jdepict"] = job->nature;
    extra["num"] = job->count;
    // The key's spelling is part of the answer's format and has to match what readers of the
    // answer look up.
    extra["categroy"] = job->category;
    extra["location"] = company ? company->location : "";
    extra["companyName"] = job->companyName;
    extra["mail"] = company ? company->mail : "";
    extra["phone"] = company ? company->phone : "";
    extra["person"] = company ? company->person : "";
    extra["description"] = job->description;
    return envelope;
}

// --- newspaper, books, survey -----------------------------------------------------------

Rows newspaperList(const Call& call) {
    Json rows = Json::array();
    for (const auto& issue : call.data().newspaperIssues()) {
        // Issues are flattened into one row per page of the newspaper, so two issues of four pages
        // give eight rows, and paging counts those rows rather than issues.
        for (const auto& page : issue.pages) {
            Json row = Json::object();
            row["periodical"] = page.periodical;
            row["time"] = issue.date;
            row["title"] = call.data().newspaperName() + issue.number + " " + page.name;
            row["loadurl"] = call.base + addresses::newspaperPage(issue.date, page.periodical);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

Rows booksList(const Call& call) {
    Json rows = Json::array();
    for (const auto& book : call.data().books()) {
        Json row = Json::object();
        row["id"] = book.id;
        row["imgurl"] = call.base + addresses::picture("book", book.id);
        row["title"] = book.title;
        row["author"] = book.author;
        // Sent without the site's base address, unlike the picture above.
        row["detailurl"] = addresses::bookDetail(book.id);
        rows.push_back(std::move(row));
    }
    return rows;
}

Answer survey(const Call& call) {
    Envelope envelope;
    // The address is the whole answer; as it comes in a ready envelope, no paging applies.
    envelope.extra["url"] = call.base + std::string(addresses::kOverviewPage);
    return envelope;
}

Rows questionresult(const Call& call) {
    std::string titleid = call.value("titleid");
    // The first questionnaire with this id answers. If it has no results the list is empty; only
    // an unmatched id is a failure.
    for (const auto& questionnaire : call.data().questionnaires()) {
        if (questionnaire.titleid != titleid)
            continue;
        Json rows = Json::array();
        for (const auto& result : questionnaire.results) {
            Json row = Json::object();
            row["question"] = result.question;
            row["option"] = result.option;
            row["count"] = std::to_string(result.count);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    return platform::Failure{"没有该问卷：" + titleid};
}

const std::vector<Endpoint>& endpoints() {
    // Built on the first call and never changed afterwards, so the pointers that endpointForPath
    // hands out stay valid while requests are served.
    static const std::vector<Endpoint> table = {
        {"newstop", "newstop", newstop, {}},
        {"newscenter", "newscenter", newscenter, {}},
        {"Publiclist", "Publiclist", publiclist, {}},
        {"InfoList", "infolist", infolist, {}},
        {"photonext", "photonext", photonext, {}},
        {"selectphotolist", "photo", selectphotolist, {}},
        {"survey", "survey", {}, survey},
        {"questionresult", "questionresult", questionresult, {}},
        {"searchnews", "searchnews", searchnews, {}},
        {"searchpost", "searchpost", searchpost, {}},
        {"recruit", "recruit", recruit, {}},
        {"Jobdetails", "jobdetails", {}, jobdetails},
        {"Introduce", "introduce", introduce, {}},
        {"NewspaperList", "NewspaperList", newspaperList, {}},
        {"BooksList", "bookslist", booksList, {}},
    };
    return table;
}

const Endpoint* endpointForPath(std::string_view path) {
    // Relies on the path starting with kQueryPrefix, under which the routes are registered; substr
    // throws if the path is shorter than that.
    std::string_view rest = path.substr(addresses::kQueryPrefix.size());
    constexpr std::string_view suffix = ".ashx";
    // The size test also turns away a bare ".ashx", which would leave an empty name. After the
    // prefix, "newstop.ashx" leaves "newstop" for the lookup.
    if (rest.size() <= suffix.size() || rest.substr(rest.size() - suffix.size()) != suffix)
        return nullptr;
    rest.remove_suffix(suffix.size());
    for (const auto& endpoint : endpoints()) {
        if (equalsIgnoringCase(endpoint.name, rest))
            return &endpoint;
    }
    return nullptr;
}

void answerQuery(const Server& server, const SampleSite& site, const Request& request,
                 Response& response) {
    const Endpoint* endpoint = endpointForPath(request.path);
    if (!endpoint) {
        Envelope::failure("接口不存在：" + request.path).writeTo(response);
        // Set after writeTo so that the 404 stands whatever status the envelope wrote. The
        // failures further down leave the status to writeTo.
        response.status = 404;
        return;
    }
    // Needs the endpoint first, because the expected method value comes from its table entry.
    auto query = checkDistrictQuery(request, site.options(), endpoint->method);
    if (!query) {
        Envelope::failure(query.error()).writeTo(response);
        return;
    }
    // Call keeps a reference to the checked query, so query must stay in scope until the handler
    // is done.
    Call call{site, request, *query, siteBase(server, site)};
    if (endpoint->answer) {
        auto answer = endpoint->answer(call);
        (answer ? *answer : Envelope::failure(answer.error())).writeTo(response);
        return;
    }
    auto rows = endpoint->rows(call);
    if (!rows) {
        Envelope::failure(rows.error()).writeTo(response);
        return;
    }
    // Paging is read only once the rows exist, so a handler's failure is reported before a wrong
    // paging value. The table's name is passed instead of the path's, since districtPaging
    // compares exact case and the path may be written differently.
    auto window = pageWindow(request, districtPaging(endpoint->name, call.value("id")));
    if (!window) {
        Envelope::failure(window.error()).writeTo(response);
        return;
    }
    Envelope envelope = Envelope::rows(pageOf(*rows, *window));
    // Added after the cut, so every page of jobs carries the full profile.
    if (endpoint->name == "Introduce")
        envelope.extra = companyProfile(call);
    envelope.writeTo(response);
}

// The mailbox: {"parameters": {"type", "username", "telephone", "content"}}, all texts.
void answerMailbox(const SampleSite& site, const Request& request, Response& response) {
    // Returns nothing, which lets each check below report its failure and leave in one statement.
    auto failure = [&](std::string message) {
        Envelope::failure(std::move(message)).writeTo(response);
    };
    auto query = checkDistrictQuery(request, site.options(), "submitmailbox");
    if (!query)
        return failure(query.error());
    // GET is routed here as well, so such a request gets this explanation in an envelope, provided
    // it passes the query check first.
    if (request.method != "POST")
        return failure("信件须以POST提交");
    if (!query->parameters.is_object())
        return failure("缺少参数parameters");
    for (const char* key : {"type", "username", "telephone", "content"}) {
        // A field has to be present and be a text, but it may be empty. The first one that fails,
        // in the order listed, is named in the message.
        auto field = query->parameters.find(key);
        if (field == query->parameters.end() || !field->is_string())
            return failure(std::string("缺少参数") + key);
    }
    Envelope envelope;
    // The letter is only checked and acknowledged; nothing here keeps it.
    envelope.extra["message"] = "您的信件已提交，我们将尽快处理";
    envelope.writeTo(response);
}

}  // namespace

// Gives the names in table order, as they stand in the paths but without ".ashx".
std::vector<std::string> districtEndpointNames() {
    std::vector<std::string> names;
    for (const auto& endpoint : endpoints())
        names.push_back(endpoint.name);
    return names;
}

PageStart districtPaging(std::string_view endpoint, std::string_view listName) {
    // std::less<> lets find compare a string_view directly, without building a string for each
    // request.
    static const std::map<std::string, PageStart, std::less<>> conventions = {
        {"newscenter", PageStart::Offset}, {"selectphotolist", PageStart::Offset},
        {"recruit", PageStart::Offset},    {"searchpost", PageStart::Offset},
        {"Introduce", PageStart::Offset},
    };
    // The one endpoint whose convention depends on the list: "政策法规" is paged by offset, while a
    // name other than these two is paged by page index.
    if (endpoint == "Publiclist")
        return listName == "招商引资" || listName == "政策法规" ? PageStart::Offset
                                                                : PageStart::PageIndex;
    auto found = conventions.find(endpoint);
    // Endpoints that are not in the map, such as newstop or BooksList, are paged by page index.
    return found != conventions.end() ? found->second : PageStart::PageIndex;
}

void registerDistrictEndpoints(Server& server, std::shared_ptr<const SampleSite> site) {
    // A plain pointer, so the server must still exist whenever a route runs. The site is kept
    // alive by the shared pointer copied into each lambda.
    const Server* self = &server;
    auto query = [self, site](const Request& request, Response& response) {
        answerQuery(*self, *site, request, response);
    };
    server.routePrefix("GET", std::string(addresses::kQueryPrefix), query);
    server.routePrefix("POST", std::string(addresses::kQueryPrefix), query);
    auto mailbox = [site](const Request& request, Response& response) {
        answerMailbox(*site, request, response);
    };
    server.route("POST", std::string(addresses::kMailbox), mailbox);
    server.route("GET", std::string(addresses::kMailbox), mailbox);
}

}  // namespace devserver
