// The district query endpoints of the sample site, asked as the app asks them: first pages by
// POST through the request layer, next pages by GET in each screen's paging convention.
#include <gtest/gtest.h>

#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/DistrictEndpoints.h"

namespace {

using testing_support::SiteAnswer;

class DistrictEndpointsTest : public testing_support::SampleSiteFixture {};

// One list request and the page it must give. The same start row is written differently in the two
// conventions: for 22 news items PageStart=20 leaves 2 rows from n021, while for 23 service items
// PageStart=3 skips two pages of 10 and leaves 3 rows from s021. Changing the sample content
// shifts these counts.
struct PageCase {
    const char* endpoint;
    const char* query;  // after sig and app_key
    size_t rows;        // rows of the page
    const char* key;    // a key of the page's first row...
    // A null value checks only the row count, as in the searchpost row.
    const char* value;  // ...and its value ("" when the page is empty)
};

// The sample content: 区内要闻 22 items, 部门公告 16, 服务大厅 23, 招商引资 15, 视频 12, 13 albums
// (album 1 has 14 photos), 政务微博 13 accounts, 34 vacancies (星河软件 6 of them), 8 newspaper
// issues of 4 pages, 23 books.
const PageCase kPages[] = {
    // Offset convention: PageStart is the first row's index.
    {"newscenter", "method=newscenter&topTiltle=区内要闻&x=100", 10, "id", "n001"},
    {"newscenter", "method=newscenter&topTiltle=区内要闻&x=100&pageNum=10&PageStart=10", 10, "id",
     "n011"},
    {"newscenter", "method=newscenter&topTiltle=区内要闻&x=100&pageNum=10&PageStart=20", 2, "id",
     "n021"},
    {"newscenter", "method=newscenter&topTiltle=区内要闻&x=100&pageNum=10&PageStart=30", 0, "", ""},
    {"newscenter", "method=newscenter&topTiltle=部门公告&x=100&pageNum=10&PageStart=10", 6, "id",
     "g011"},
    {"Publiclist", "method=Publiclist&id=招商引资", 10, "id", "i001"},
    {"Publiclist", "method=Publiclist&id=招商引资&pageNum=10&PageStart=10", 5, "id", "i011"},
    {"Publiclist", "method=Publiclist&id=政策法规&pageNum=10&PageStart=10", 4, "id", "p011"},
    {"selectphotolist", "method=photo&x=100", 10, "id", "1"},
    {"selectphotolist", "method=photo&x=100&pageNum=10&PageStart=10", 3, "id", "11"},
    {"recruit", "method=recruit", 10, "id", "j001"},
    {"recruit", "method=recruit&pageNum=10&PageStart=30", 4, "id", "j031"},
    {"searchpost", "method=searchpost&type=职位&key=工程师&pageNum=10&PageStart=20", 1, "postName",
     nullptr},
    {"recruit", "method=recruit&name=星河软件技术有限公司", 6, "companyName",
     "星河软件技术有限公司"},
    {"Introduce", "method=introduce &companyname=天衡新材料科技有限公司", 3, "postName",
     "材料研发工程师"},
    // Page-index convention: PageStart counts pages from 1.
    {"Publiclist", "method=Publiclist&id=服务大厅", 10, "id", "s001"},
    {"Publiclist", "method=Publiclist&id=服务大厅&pageNum=10&PageStart=2", 10, "id", "s011"},
    {"Publiclist", "method=Publiclist&id=服务大厅&pageNum=10&PageStart=3", 3, "id", "s021"},
    {"Publiclist", "method=Publiclist&id=视频&pageNum=11&PageStart=1", 11, "dept", "yx2013promo"},
    {"photonext", "method=photonext&id=1&x=480", 10, "title", "软件园主楼"},
    {"photonext", "method=photonext&id=1&x=480&pageNum=10&PageStart=2", 4, "title",
     "软件园主楼（三）"},
    {"InfoList", "method=infolist&name=政务微博&pageNum=10&PageStart=1", 10, "title",
     "云溪高新区发布"},
    {"InfoList", "method=infolist&name=政务微博&pageNum=10&PageStart=2", 3, "title",
     "高新区团工委"},
    {"InfoList", "method=infolist&name=企业信息&pageNum=10&PageStart=2", 2, "type", "腾讯微博"},
    {"NewspaperList", "method=NewspaperList&pageNum=10&PageStart=1", 10, "periodical", "01"},
    {"NewspaperList", "method=NewspaperList&pageNum=10&PageStart=4", 2, "periodical", "03"},
    {"BooksList", "method=bookslist&pageNum=10&PageStart=1", 10, "title", "创新者的窘境"},
    {"BooksList", "method=bookslist&PageStart=3", 3, "title", "乡土中国"},
    {"newstop", "method=newstop&x=480", 6, "newstoptitle",
     "云溪高新区上半年实现工业总产值突破六百亿元"},
    {"searchnews", "x=480&method=searchnews&type=新闻&key=人才", 3, "dept", "人力资源局"},
    {"searchnews", "x=480&method=searchnews&type=图片&key=夜景&pageNum=10&PageStart=1", 3, "title",
     "软件园夜景"},
    {"questionresult", "method=questionresult&titleid=Dravel区房管中心调查卷", 10, "option",
     "很好"},
};

TEST_F(DistrictEndpointsTest, EveryListPagesInItsScreensConvention) {
    for (const auto& page : kPages) {
        SCOPED_TRACE(std::string(page.endpoint) + "?" + page.query);
        // The first page comes by POST, the next pages by GET; both answer alike.
        for (bool byPost : {true, false}) {
            // Both helpers put the valid sig and app_key in front of the query, so the two
            // requests differ only in verb, headers and body.
            SiteAnswer answer = byPost ? post(page.endpoint, page.query)
                                       : get(queryPath(page.endpoint, page.query));
            ASSERT_EQ(answer.status, 200);
            // Must hold before the fields are read, since a body that is not JSON leaves `json`
            // discarded.
            ASSERT_TRUE(answer.json.is_object()) << answer.body;
            EXPECT_EQ(answer.json["error"], 0) << answer.json["errormsg"];
            // The result is reported twice, as a number in the body and as text in the "code"
            // header, and the two must agree.
            EXPECT_EQ(answer.code, "0");
            const auto& rows = answer.json["datas"];
            // Fatal on a mismatch, because the check below reads rows[0].
            ASSERT_EQ(rows.size(), page.rows);
            // An empty page has no first row, and a std::string must not be built from a null
            // pointer.
            if (page.rows > 0 && page.value) {
                EXPECT_EQ(rows[0][page.key], std::string(page.value));
            }
        }
    }
}

TEST_F(DistrictEndpointsTest, RowsCarryTheKeysTheirScreensRead) {
    struct KeysCase {
        const char* endpoint;
        const char* query;
        // Keys that each row of the answer must hold as strings. Spelling counts, as the screens
        // look them up by these exact names.
        std::vector<const char*> keys;
    };
    const KeysCase cases[] = {
        {"newstop", "method=newstop&x=480", {"newstopurl", "newstoptitle", "url", "newstime"}},
        {"newscenter",
         "method=newscenter&topTiltle=部门动态&x=100",
         {"newstitle", "newsabstract", "newstime", "newspath", "url", "dept"}},
        {"Publiclist", "method=Publiclist&id=服务大厅", {"title", "url", "date", "dept"}},
        {"selectphotolist", "method=photo&x=100", {"id", "title", "num", "url"}},
        {"photonext", "method=photonext&id=3&x=480", {"url", "title"}},
        {"searchnews",
         "x=480&method=searchnews&type=新闻&key=高新区",
         {"title", "newsabstract", "date", "newspath", "url", "dept"}},
        {"InfoList",
         "method=infolist&name=企业信息&pageNum=10&PageStart=1",
         {"title", "type", "weiboname", "id", "detailurl"}},
        {"recruit", "method=recruit", {"postName", "companyName", "time", "id"}},
        {"searchpost", "method=searchpost&type=公司", {"postName", "companyName", "time", "id"}},
        {"NewspaperList",
         "method=NewspaperList&pageNum=10&PageStart=1",
         {"periodical", "time", "title", "loadurl"}},
        {"BooksList", "method=bookslist&pageNum=10&PageStart=1", {"imgurl", "title", "detailurl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        auto answer = post(c.endpoint, c.query);
        // Without this an empty list would pass, since the loop below would have nothing to check.
        ASSERT_FALSE(answer.json["datas"].empty()) << answer.body;
        for (const auto& row : answer.json["datas"]) {
            for (const char* key : c.keys) {
                // The order matters: `row` is const, so an absent key must be ruled out before it
                // is indexed.
                ASSERT_TRUE(row.contains(key) && row[key].is_string()) << key << " in " << row;
            }
        }
    }
    auto news = post("newscenter", "method=newscenter&topTiltle=区内要闻&x=100");
    // Row addresses are absolute and start with the address of the server that answered, so they
    // can be followed as they are.
    EXPECT_EQ(news.json["datas"][0]["url"], baseUrl() + "/qeltAPI/Article/n001.html");
    EXPECT_EQ(news.json["datas"][0]["newstime"].get<std::string>().size(), 19u);
}

// A single vacancy has no "datas" list; its fields sit beside "error" at the top level. The key
// "categroy" is spelled that way in the answer and has to stay so to match.
TEST_F(DistrictEndpointsTest, JobDetailAnswersItsKeysAtTheTop) {
    auto answer = get(queryPath("Jobdetails", "method=jobdetails&id=j012"));
    ASSERT_EQ(answer.json["error"], 0) << answer.body;
    for (const char* key : {"jobseniority", "time", "degree", "wage", "jdepict", "num", "categroy",
                            "location", "companyName", "mail", "phone", "person"}) {
        EXPECT_TRUE(answer.json[key].is_string() && !answer.json[key].empty()) << key;
    }
    EXPECT_EQ(answer.json["companyName"], "星河软件技术有限公司");
    EXPECT_EQ(answer.json["location"], "云溪高新区天府软件园B区6栋");

    // The sample vacancies number 34, so j999 names none of them and is answered with error 1.
    auto unknown = get(queryPath("Jobdetails", "method=jobdetails&id=j999"));
    EXPECT_EQ(unknown.json["error"], 1);
}

TEST_F(DistrictEndpointsTest, CompanyProfileComesWithItsPositions) {
    // The method value ends in a space before the "&", and the endpoint has to accept it in that
    // form. The answer mixes both shapes: the positions are rows of "datas", while the company's
    // own fields stand at the top level.
    auto answer = post("Introduce", "method=introduce &companyname=恒康医疗器械有限公司");
    ASSERT_EQ(answer.json["error"], 0) << answer.body;
    EXPECT_EQ(answer.json["datas"].size(), 3u);
    EXPECT_EQ(answer.json["industry"], "医疗器械");
    EXPECT_FALSE(answer.json["introduce"].get<std::string>().empty());
}

TEST_F(DistrictEndpointsTest, WrongRequestsAnswerErrorOneWithAMessage) {
    // Each row spoils one part of an otherwise valid request, so the refusal can be traced to that
    // part. `what` names it in the failure output.
    struct BadCase {
        const char* what;
        std::string pathAndQuery;
        bool withHeaders;
        const char* body;
    };
    // The signature cases join their paths by hand, because queryPath would put in the correct sig
    // and app_key.
    std::string news = "method=newscenter&topTiltle=%E5%8C%BA%E5%86%85%E8%A6%81%E9%97%BB";
    std::string path = "/qeltAPI/SelectMessage/newscenter.ashx";
    const BadCase cases[] = {
        {"wrong sig", path + "?sig=1111111111&app_key=" + options().appKey + "&" + news, true,
         "{}"},
        {"no sig", path + "?app_key=" + options().appKey + "&" + news, true, "{}"},
        {"wrong app_key", path + "?sig=" + options().sig + "&app_key=0000000000&" + news, true,
         "{}"},
        {"wrong method", queryPath("newscenter", "method=newstop&topTiltle=区内要闻"), true, "{}"},
        {"unknown channel", queryPath("newscenter", "method=newscenter&topTiltle=体育"), true,
         "{}"},
        {"headers missing", queryPath("newscenter", "method=newscenter&topTiltle=区内要闻"), false,
         "{}"},
        {"body not JSON", queryPath("newscenter", "method=newscenter&topTiltle=区内要闻"), true,
         "{\"parameters\":"},
        {"bad pageNum", queryPath("recruit", "method=recruit&pageNum=x&PageStart=10"), true, "{}"},
        {"unknown album", queryPath("photonext", "method=photonext&id=99"), true, "{}"},
        {"empty keyword", queryPath("searchnews", "method=searchnews&type=新闻&key="), true, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // postTo is used since post() gives no choice of headers, and one case needs a request
        // without them.
        auto answer = postTo(c.pathAndQuery, c.body,
                             c.withHeaders ? requestLayerHeaders() : httplib::Headers{});
        // A refused query is still HTTP 200. The failure shows only in the body and the "code"
        // header, so a caller that checks the status alone would take it for a success.
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.json["error"], 1) << answer.body;
        EXPECT_EQ(answer.code, "1");
        EXPECT_FALSE(answer.json["errormsg"].get<std::string>().empty());
        EXPECT_TRUE(answer.json["datas"].empty());
    }
    // An endpoint name that does not exist is the exception: it gives a real 404, yet still with a
    // JSON body that carries error 1.
    auto missing = post("nosuch", "method=nosuch");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json["error"], 1);
}

TEST_F(DistrictEndpointsTest, MailboxTakesTheFourParameters) {
    // The mailbox lies under Add rather than SelectMessage, so queryPath does not fit and only the
    // signed query is reused. Its four values travel in the JSON body, not in the query.
    std::string path = "/qeltAPI/Add/submitmailbox.ashx" + signedQuery("method=submitmailbox");
    auto sent =
        postTo(path,
               R"({"parameters":{"type":"建议信","username":"张三","telephone":"13800000000",)"
               R"("content":"新建内容"}})",
               requestLayerHeaders());
    EXPECT_EQ(sent.json["error"], 0) << sent.body;
    EXPECT_FALSE(sent.json["message"].get<std::string>().empty());

    // Only one of the four parameters is given, which must be refused.
    auto missing = postTo(path, R"({"parameters":{"type":"建议信"}})", requestLayerHeaders());
    EXPECT_EQ(missing.json["error"], 1);
    // Sent without sig and app_key. The trailing underscore is there because `unsigned` is a
    // keyword.
    auto unsigned_ = postTo("/qeltAPI/Add/submitmailbox.ashx?method=submitmailbox",
                            R"({"parameters":{}})", requestLayerHeaders());
    EXPECT_EQ(unsigned_.json["error"], 1);
}

TEST_F(DistrictEndpointsTest, OverviewAnswersThePagesAddress) {
    auto answer = post("survey", "method=survey");
    ASSERT_EQ(answer.json["error"], 0);
    std::string address = answer.json["url"];
    // rfind with position 0 is a starts-with test. It has to pass before the base is cut off
    // below, since get() takes just a path and query.
    ASSERT_EQ(address.rfind(baseUrl(), 0), 0u);
    auto page = get(address.substr(baseUrl().size()));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("云溪高新区概况"), std::string::npos);
}

// Follows the links of list rows the way a screen would, and checks that each leads to the page of
// its own row.
TEST_F(DistrictEndpointsTest, RowAddressesLeadToPages) {
    auto news = post("newscenter", "method=newscenter&topTiltle=区内要闻&x=100");
    auto service = post("Publiclist", "method=Publiclist&id=服务大厅");
    auto books = post("BooksList", "method=bookslist&pageNum=10&PageStart=1");
    // Hides the PageCase of the file's list table inside this test.
    struct PageCase {
        std::string path;
        std::string text;
    };
    // The two kinds of address need opposite treatment. News and service rows carry absolute ones,
    // so the base is removed; a book's "detailurl" is relative, such as /Books/b11.html, and needs
    // /qeltAPI in front.
    const PageCase pages[] = {
        {news.json["datas"][0]["url"].get<std::string>().substr(baseUrl().size()),
         news.json["datas"][0]["newstitle"]},
        {service.json["datas"][0]["url"].get<std::string>().substr(baseUrl().size()),
         service.json["datas"][0]["title"]},
        {"/qeltAPI" + books.json["datas"][0]["detailurl"].get<std::string>(),
         books.json["datas"][0]["title"]},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        auto answer = get(page.path);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.contentType, "text/html; charset=utf-8");
        // Looking for the row's title shows that the page belongs to that row and is not just some
        // page with status 200.
        EXPECT_NE(answer.body.find(page.text), std::string::npos);
    }
    EXPECT_EQ(get("/qeltAPI/Article/nosuch.html").status, 404);
    // The encoded slash would make this name ../secret.html. It must get the same 404 as an
    // unknown page and not lead out of the Books folder.
    EXPECT_EQ(get("/qeltAPI/Books/..%2Fsecret.html").status, 404);
}

// Needs no server, as it asks the paging rule directly. The endpoint alone does not decide: for
// Publiclist the list's id does too, so the second page of 招商引资 is PageStart=10 and that of 服务大厅
// is PageStart=2.
TEST(DistrictPagingTest, ConventionFollowsTheScreen) {
    using devserver::PageStart;
    EXPECT_EQ(devserver::districtPaging("newscenter", ""), PageStart::Offset);
    EXPECT_EQ(devserver::districtPaging("Publiclist", "招商引资"), PageStart::Offset);
    EXPECT_EQ(devserver::districtPaging("Publiclist", "服务大厅"), PageStart::PageIndex);
    EXPECT_EQ(devserver::districtPaging("photonext", ""), PageStart::PageIndex);
    // Adding or removing an endpoint changes this count, so it has to be updated together with the
    // list of names.
    EXPECT_EQ(devserver::districtEndpointNames().size(), 15u);
}

}  // namespace
