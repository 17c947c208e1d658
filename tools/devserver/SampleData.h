#pragma once
// devserver::SampleData: the sample content the devserver answers with, read once at start from
// the JSON files of a sample folder (resources/sample/ in the source tree). Plain data, read
// only after loading, so the connection threads share it without locks.
//
//     auto data = devserver::SampleData::load(folder);
//     if (!data) { ... data.error() names the file and the entry ... }
//     data->newsChannel("区内要闻")->items.size()
//
// The files and what they hold:
//   news.json        news items by channel ("区内要闻", "部门公告", "部门动态"); "top" marks the
//                    items of the top-news banner
//   public.json      the public lists by name ("服务大厅", "招商引资", "政策法规", "意见征集",
//                    "视频"; a video's "dept" is its identifier at the video service)
//   albums.json      photo albums: a number, a name, photo captions and the photo count
//   accounts.json    the microblog accounts of the two directories ("政务微博", "企业信息")
//   talent.json      companies with their profiles, and their vacancies
//   books.json       the reading list
//   newspaper.json   the newspaper: issues, their pages, and which lists fill each page
//   forum.json       the forum: boards, threads, posts and the forum's users
//   weather.json     weather reports by city code
//   survey.json      the district overview page and the questionnaire results
// Row keys and addresses are made from this content when a request is answered (the server's
// own address is known only then).

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"

namespace devserver {

struct NewsItem {
    std::string id;
    std::string title;
    std::string abstract;
    std::string date;  // "yyyy/MM/dd HH:mm:ss"
    std::string dept;
    bool top = false;
    std::vector<std::string> paragraphs;
};

struct NewsChannel {
    std::string name;
    std::vector<NewsItem> items;
};

// An entry of a public list: an article, a service item or a video.
struct PublicItem {
    std::string id;
    std::string title;
    std::string date;  // "yyyy/MM/dd HH:mm:ss"
    std::string dept;  // the department, or for a video its identifier at the video service
    std::vector<std::string> paragraphs;
};

struct PublicList {
    std::string name;
    std::vector<PublicItem> items;
};

struct Photo {
    std::string key;  // picture key: "a<album>-<n>"
    std::string title;
};

struct Album {
    int id = 0;
    std::string title;
    std::vector<Photo> photos;  // made from the captions and the photo count
};

struct Account {
    std::string title;      // display name
    std::string type;       // "新浪微博" or "腾讯微博"
    std::string weiboname;  // the Sina screen name ("" for a Tencent account)
    std::string id;         // the Tencent account name, or the Sina user id
    std::string uid;        // the Sina user id ("" for a Tencent account)
    std::string description;
};

struct AccountGroup {
    std::string name;  // "政务微博" or "企业信息"
    std::vector<Account> accounts;
};

struct Company {
    std::string name;
    std::string nature;
    std::string scale;
    std::string industry;
    std::string introduce;
    std::string location;
    std::string mail;
    std::string phone;
    std::string person;
};

struct Job {
    std::string id;
    std::string postName;
    std::string companyName;
    std::string time;  // "yyyy-MM-dd"
    std::string years;
    std::string degree;
    std::string wage;
    std::string nature;  // full-time, part-time...
    std::string count;
    std::string category;
    std::string description;
};

struct Book {
    std::string id;
    std::string title;
    std::string author;
    std::string publisher;
    std::vector<std::string> paragraphs;
};

struct NewspaperPage {
    std::string periodical;            // "01"
    std::string name;                  // "要闻"
    std::vector<std::string> sources;  // news channels or public lists whose items fill it
};

struct NewspaperIssue {
    std::string date;    // "yyyy-MM-dd"
    std::string number;  // "第286期"
    std::vector<NewspaperPage> pages;
};

struct ForumPost {
    std::string author;
    std::string date;
    std::string text;
};

struct ForumThread {
    std::string id;
    std::string title;
    std::string status;  // "已回复", "处理中"...
    std::vector<ForumPost> posts;
};

struct ForumBoard {
    std::string id;
    std::string name;
    std::string description;
    std::vector<ForumThread> threads;
};

struct ForumUser {
    std::string username;
    std::string password;
    std::string uid;
};

struct WeatherReport {
    std::string cityid;
    std::string city;
    std::string temp1;
    std::string temp2;
    std::string weather;
    std::string img1;
    std::string img2;
    std::string ptime;
};

struct OverviewSection {
    std::string heading;
    std::vector<std::string> paragraphs;
};

struct QuestionResult {
    std::string question;
    std::string option;
    int count = 0;
};

struct Questionnaire {
    std::string titleid;
    std::vector<QuestionResult> results;
};

class SampleData final {
  public:
    // Reads every file of `folder`; the failure names the file and the entry at fault.
    static platform::Result<SampleData> load(const std::string& folder);

    const std::string& folder() const { return folder_; }

    const std::vector<NewsChannel>& newsChannels() const { return newsChannels_; }
    const NewsChannel* newsChannel(std::string_view name) const;
    // The items marked "top", in channel order.
    std::vector<const NewsItem*> topNews() const;
    const NewsItem* newsItem(std::string_view id) const;

    const std::vector<PublicList>& publicLists() const { return publicLists_; }
    const PublicList* publicList(std::string_view name) const;
    const PublicItem* publicItem(std::string_view id) const;

    const std::vector<Album>& albums() const { return albums_; }
    const Album* album(int id) const;

    const std::vector<AccountGroup>& accountGroups() const { return accountGroups_; }
    const AccountGroup* accountGroup(std::string_view name) const;

    const std::vector<Company>& companies() const { return companies_; }
    const Company* company(std::string_view name) const;
    const std::vector<Job>& jobs() const { return jobs_; }
    const Job* job(std::string_view id) const;

    const std::vector<Book>& books() const { return books_; }
    const Book* book(std::string_view id) const;

    const std::string& newspaperName() const { return newspaperName_; }
    const std::vector<NewspaperIssue>& newspaperIssues() const { return newspaperIssues_; }

    const std::string& forumName() const { return forumName_; }
    const std::vector<ForumBoard>& forumBoards() const { return forumBoards_; }
    const std::vector<ForumUser>& forumUsers() const { return forumUsers_; }

    const std::vector<WeatherReport>& weather() const { return weather_; }
    const WeatherReport* weatherFor(std::string_view cityid) const;

    const std::string& overviewTitle() const { return overviewTitle_; }
    const std::vector<OverviewSection>& overview() const { return overview_; }
    const std::vector<Questionnaire>& questionnaires() const { return questionnaires_; }

  private:
    friend class SampleDataReader;

    std::string folder_;
    std::vector<NewsChannel> newsChannels_;
    std::vector<PublicList> publicLists_;
    std::vector<Album> albums_;
    std::vector<AccountGroup> accountGroups_;
    std::vector<Company> companies_;
    std::vector<Job> jobs_;
    std::vector<Book> books_;
    std::string newspaperName_;
    std::vector<NewspaperIssue> newspaperIssues_;
    std::string forumName_;
    std::vector<ForumBoard> forumBoards_;
    std::vector<ForumUser> forumUsers_;
    std::vector<WeatherReport> weather_;
    std::string overviewTitle_;
    std::vector<OverviewSection> overview_;
    std::vector<Questionnaire> questionnaires_;
};

}  // namespace devserver
