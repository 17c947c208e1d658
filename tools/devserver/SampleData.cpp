/*
 * Loads ten JSON files of one folder into a SampleData and answers lookups by name or id over the
 * result. load hands the object to a SampleDataReader, which fills its private vectors as a friend
 * and runs one read step per file, ending at the first step that fails. A step parses its file,
 * builds each record in a local value and moves it into place, while problems collect in its
 * JsonFieldReader and become the step's Status. Some steps check references with the public
 * lookups over what earlier steps stored, so their order matters. Lookups scan linearly and return
 * pointers into the vectors, or null.
 */
#include "tools/devserver/SampleData.h"

#include <algorithm>
#include <set>

#include "tools/devserver/JsonFieldReader.h"

namespace devserver {

namespace {

// Identifiers become path segments of page and picture addresses.
bool isSafeIdentifier(std::string_view id) {
    // The empty test is needed because all_of is true for an empty range. Letters and digits are
    // compared by range, so the locale plays no part, and '/', '.' and the bytes of Chinese
    // characters are refused: "a1-2" passes, while "a/b" and ".." do not.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Takes a pointer to member, so one scan serves names, ids and city codes alike. The first match
// in vector order wins, and the returned pointer aims into `items`, so it holds only while that
// vector lives unchanged.
template <class T, class Key>
const T* findBy(const std::vector<T>& items, Key T::*member, std::string_view value) {
    for (const auto& item : items) {
        if (item.*member == value)
            return &item;
    }
    return nullptr;
}

}  // namespace

// Reads the files one by one into a SampleData; each read* answers the file's first problem.
class SampleDataReader final {
  public:
    // Keeps a reference, so the SampleData must outlive the reader.
    explicit SampleDataReader(SampleData& data) : data_(data) {}

    platform::Status readNews();
    platform::Status readPublicLists();
    platform::Status readAlbums();
    platform::Status readAccounts();
    platform::Status readTalent();
    platform::Status readBooks();
    platform::Status readNewspaper();
    platform::Status readForum();
    platform::Status readWeather();
    platform::Status readSurvey();

  private:
    // An identifier that is safe in a path and not used before in `seen`.
    void checkIdentifier(JsonFieldReader& reader, const std::string& id, std::string_view where,
                         std::set<std::string>& seen);

    SampleData& data_;
    // Ids from news.json and public.json together. It is a member, where the other id sets are
    // local to a step, because two steps must see the same set. It is not cleared between steps,
    // so a reader serves one load.
    std::set<std::string> articleIds_;
};

// The caller picks the scope of uniqueness by the set it passes in. The shape is tested first, so
// a malformed id gets one complaint and does not enter `seen`. insert().second is false when the
// id is already there, which makes the second holder of an id the one reported.
void SampleDataReader::checkIdentifier(JsonFieldReader& reader, const std::string& id,
                                       std::string_view where, std::set<std::string>& seen) {
    if (!isSafeIdentifier(id)) {
        reader.fail(where, "\"id\" must be 1 to 64 letters, digits, '-' or '_'");
    } else if (!seen.insert(id).second) {
        reader.fail(where, "the id \"" + id + "\" is used twice");
    }
}

// Channels and items keep the order of the file, which topNews passes on to its callers. A failed
// check does not leave the loops; reading goes on and the last line decides the result.
platform::Status SampleDataReader::readNews() {
    JsonFieldReader reader("news.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& channels = reader.list(*file, "channels", "");
    // Counts by index because the index becomes part of `where`, the place a failure message
    // points to. Nested entries build their own place on top of it.
    for (size_t c = 0; c < channels.size(); ++c) {
        std::string where = JsonFieldReader::element("", "channels", c);
        NewsChannel channel;
        channel.name = reader.text(channels[c], "name", where);
        const Json& items = reader.list(channels[c], "items", where);
        for (size_t i = 0; i < items.size(); ++i) {
            std::string at = JsonFieldReader::element(where, "items", i);
            NewsItem item;
            item.id = reader.text(items[i], "id", at);
            // Adds to the set shared with readPublicLists, so an article id is unique over both
            // files.
            checkIdentifier(reader, item.id, at, articleIds_);
            item.title = reader.text(items[i], "title", at);
            item.abstract = reader.text(items[i], "abstract", at);
            item.date = reader.text(items[i], "date", at);
            item.dept = reader.text(items[i], "dept", at);
            item.top = reader.flag(items[i], "top", at);
            // Article paragraphs, here and in the public lists, are the only texts read with
            // Presence::Optional.
            item.paragraphs = reader.texts(items[i], "paragraphs", at, Presence::Optional);
            channel.items.push_back(std::move(item));
        }
        data_.newsChannels_.push_back(std::move(channel));
    }
    // By now data_ may hold records from a file that had a problem. That does no harm, since load
    // drops the whole object when a step fails.
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Works like readNews, one level of lists with items inside. As it runs second, an id used in both
// files is reported against public.json.
platform::Status SampleDataReader::readPublicLists() {
    JsonFieldReader reader("public.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& lists = reader.list(*file, "lists", "");
    for (size_t l = 0; l < lists.size(); ++l) {
        std::string where = JsonFieldReader::element("", "lists", l);
        PublicList list;
        list.name = reader.text(lists[l], "name", where);
        const Json& items = reader.list(lists[l], "items", where);
        for (size_t i = 0; i < items.size(); ++i) {
            std::string at = JsonFieldReader::element(where, "items", i);
            PublicItem item;
            item.id = reader.text(items[i], "id", at);
            checkIdentifier(reader, item.id, at, articleIds_);
            item.title = reader.text(items[i], "title", at);
            item.date = reader.text(items[i], "date", at);
            item.dept = reader.text(items[i], "dept", at);
            item.paragraphs = reader.texts(items[i], "paragraphs", at, Presence::Optional);
            list.items.push_back(std::move(item));
        }
        data_.publicLists_.push_back(std::move(list));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// The file does not list photos one by one: it gives captions and a count, and the photos are
// generated by going through the captions again and again until the count is reached.
platform::Status SampleDataReader::readAlbums() {
    JsonFieldReader reader("albums.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& albums = reader.list(*file, "albums", "");
    std::set<std::string> seen;
    for (size_t a = 0; a < albums.size(); ++a) {
        std::string where = JsonFieldReader::element("", "albums", a);
        Album album;
        album.id = reader.integer(albums[a], "id", where);
        // Album ids are integers, so they bypass checkIdentifier and are compared in their decimal
        // form.
        if (!seen.insert(std::to_string(album.id)).second)
            reader.fail(where, "the album id " + std::to_string(album.id) + " is used twice");
        album.title = reader.text(albums[a], "title", where);
        auto captions = reader.texts(albums[a], "captions", where);
        int count = reader.integer(albums[a], "count", where);
        // Guards the division and the remainder below against a caption count of zero. Once this
        // failure is recorded, reader.ok() is false and the photo loop does not start.
        if (reader.ok() && captions.empty())
            reader.fail(where, "\"captions\" must not be empty");
        // Title suffix for each pass through the captions. The first pass has none, the second to
        // fifth are numbered.
        static const char* const rounds[] = {"", "（二）", "（三）", "（四）", "（五）"};
        // A count of zero or less yields an album without photos. With album id 3, three captions
        // and a count of 7, n = 3 gives round 1 and caption 0: key "a3-4", first caption with
        // "（二）". The last photo, n = 6, gives round 2: key "a3-7", first caption with "（三）".
        for (int n = 0; reader.ok() && n < count; ++n) {
            size_t round = static_cast<size_t>(n) / captions.size();
            Photo photo;
            // Numbers start at 1 within each album. The dash keeps keys of different albums apart:
            // album 1, photo 12 is "a1-12" and album 11, photo 2 is "a11-2".
            photo.key = "a" + std::to_string(album.id) + "-" + std::to_string(n + 1);
            // The bound check keeps the index inside `rounds`. From the sixth pass on, the caption
            // stands without a suffix: with two captions that begins at n = 10, where round is 5.
            photo.title = captions[static_cast<size_t>(n) % captions.size()] +
                          (round < std::size(rounds) ? rounds[round] : "");
            album.photos.push_back(std::move(photo));
        }
        data_.albums_.push_back(std::move(album));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Groups hold accounts of both services, and `type` tells them apart.
platform::Status SampleDataReader::readAccounts() {
    JsonFieldReader reader("accounts.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& groups = reader.list(*file, "groups", "");
    for (size_t g = 0; g < groups.size(); ++g) {
        std::string where = JsonFieldReader::element("", "groups", g);
        AccountGroup group;
        group.name = reader.text(groups[g], "name", where);
        const Json& accounts = reader.list(groups[g], "accounts", where);
        for (size_t i = 0; i < accounts.size(); ++i) {
            std::string at = JsonFieldReader::element(where, "accounts", i);
            Account account;
            account.title = reader.text(accounts[i], "title", at);
            account.type = reader.text(accounts[i], "type", at);
            account.weiboname = reader.text(accounts[i], "weiboname", at);
            account.id = reader.text(accounts[i], "id", at);
            account.uid = reader.text(accounts[i], "uid", at);
            account.description = reader.text(accounts[i], "description", at);
            // Compared as exact text. The check runs only while nothing has failed, so a field
            // that could not be read is not reported again as a wrong value.
            if (reader.ok() && account.type != "新浪微博" && account.type != "腾讯微博")
                reader.fail(at, "\"type\" must be \"新浪微博\" or \"腾讯微博\"");
            group.accounts.push_back(std::move(account));
        }
        data_.accountGroups_.push_back(std::move(group));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Companies come first, because each job is checked against the companies already stored in data_.
platform::Status SampleDataReader::readTalent() {
    JsonFieldReader reader("talent.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& companies = reader.list(*file, "companies", "");
    for (size_t c = 0; c < companies.size(); ++c) {
        std::string at = JsonFieldReader::element("", "companies", c);
        Company company;
        company.name = reader.text(companies[c], "name", at);
        company.nature = reader.text(companies[c], "nature", at);
        company.scale = reader.text(companies[c], "scale", at);
        company.industry = reader.text(companies[c], "industry", at);
        company.introduce = reader.text(companies[c], "introduce", at);
        company.location = reader.text(companies[c], "location", at);
        company.mail = reader.text(companies[c], "mail", at);
        company.phone = reader.text(companies[c], "phone", at);
        company.person = reader.text(companies[c], "person", at);
        data_.companies_.push_back(std::move(company));
    }
    const Json& jobs = reader.list(*file, "jobs", "");
    // Local to this step, so job ids are unique among jobs only; a book may carry the same id.
    std::set<std::string> seen;
    for (size_t j = 0; j < jobs.size(); ++j) {
        std::string at = JsonFieldReader::element("", "jobs", j);
        Job job;
        job.id = reader.text(jobs[j], "id", at);
        checkIdentifier(reader, job.id, at, seen);
        job.postName = reader.text(jobs[j], "postName", at);
        job.companyName = reader.text(jobs[j], "companyName", at);
        job.time = reader.text(jobs[j], "time", at);
        job.years = reader.text(jobs[j], "years", at);
        job.degree = reader.text(jobs[j], "degree", at);
        job.wage = reader.text(jobs[j], "wage", at);
        job.nature = reader.text(jobs[j], "nature", at);
        job.count = reader.text(jobs[j], "count", at);
        job.category = reader.text(jobs[j], "category", at);
        job.description = reader.text(jobs[j], "description", at);
        // Looks the name up with the same exact match callers use, so after a successful load
        // company(job.companyName) is not null for any job.
        if (reader.ok() && !data_.company(job.companyName))
            reader.fail(at, "\"companyName\" names no company: " + job.companyName);
        data_.jobs_.push_back(std::move(job));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Book ids have a set of their own, and unlike articles, books are read without Presence::Optional
// for their paragraphs.
platform::Status SampleDataReader::readBooks() {
    JsonFieldReader reader("books.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& books = reader.list(*file, "books", "");
    std::set<std::string> seen;
    for (size_t b = 0; b < books.size(); ++b) {
        std::string at = JsonFieldReader::element("", "books", b);
        Book book;
        book.id = reader.text(books[b], "id", at);
        checkIdentifier(reader, book.id, at, seen);
        book.title = reader.text(books[b], "title", at);
        book.author = reader.text(books[b], "author", at);
        book.publisher = reader.text(books[b], "publisher", at);
        book.paragraphs = reader.texts(books[b], "paragraphs", at);
        data_.books_.push_back(std::move(book));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Needs the news channels and public lists already in data_, since every page source is looked up
// there. Run before them, it would refuse any source name.
platform::Status SampleDataReader::readNewspaper() {
    JsonFieldReader reader("newspaper.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    data_.newspaperName_ = reader.text(*file, "name", "");
    const Json& issues = reader.list(*file, "issues", "");
    // Covers the whole file, while `periodicals` below starts afresh for each issue: page "01" may
    // occur in every issue, but once in each.
    std::set<std::string> dates;
    for (size_t i = 0; i < issues.size(); ++i) {
        std::string where = JsonFieldReader::element("", "issues", i);
        NewspaperIssue issue;
        issue.date = reader.text(issues[i], "date", where);
        // The date must have the shape of an identifier, so "2014-05-06" passes and "2014/05/06"
        // does not. The || matters: a date of the wrong shape is not inserted into `dates`.
        if (reader.ok() && (!isSafeIdentifier(issue.date) || !dates.insert(issue.date).second))
            reader.fail(where, "\"date\" must be a yyyy-MM-dd date used once");
        issue.number = reader.text(issues[i], "number", where);
        const Json& pages = reader.list(issues[i], "pages", where);
        std::set<std::string> periodicals;
        for (size_t p = 0; p < pages.size(); ++p) {
            std::string at = JsonFieldReader::element(where, "pages", p);
            NewspaperPage page;
            page.periodical = reader.text(pages[p], "periodical", at);
            // Same pattern as for the date, with the set of this issue.
            if (reader.ok() && (!isSafeIdentifier(page.periodical) ||
                                !periodicals.insert(page.periodical).second)) {
                reader.fail(at, "\"periodical\" must be a page number used once in the issue");
            }
            page.name = reader.text(pages[p], "name", at);
            page.sources = reader.texts(pages[p], "sources", at);
            // A source may name a channel or a list; one match is enough. Only the names are
            // stored, so whoever fills a page resolves them again through newsChannel and
            // publicList.
            for (const auto& source : page.sources) {
                if (reader.ok() && !data_.newsChannel(source) && !data_.publicList(source))
                    reader.fail(at, "\"sources\" names no news channel or list: " + source);
            }
            issue.pages.push_back(std::move(page));
        }
        data_.newspaperIssues_.push_back(std::move(issue));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Goes three levels deep, boards, threads and posts, then reads the users from a separate list at
// the top of the file.
platform::Status SampleDataReader::readForum() {
    JsonFieldReader reader("forum.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    data_.forumName_ = reader.text(*file, "name", "");
    const Json& boards = reader.list(*file, "boards", "");
    std::set<std::string> boardIds;
    // Declared outside the board loop, so a thread id is unique over all boards and identifies a
    // thread without its board. Board ids have their own set, so a board and a thread may share an
    // id.
    std::set<std::string> threadIds;
    for (size_t b = 0; b < boards.size(); ++b) {
        std::string where = JsonFieldReader::element("", "boards", b);
        ForumBoard board;
        board.id = reader.text(boards[b], "id", where);
        checkIdentifier(reader, board.id, where, boardIds);
        board.name = reader.text(boards[b], "name", where);
        board.description = reader.text(boards[b], "description", where);
        const Json& threads = reader.list(boards[b], "threads", where);
        for (size_t t = 0; t < threads.size(); ++t) {
            std::string at = JsonFieldReader::element(where, "threads", t);
            ForumThread thread;
            thread.id = reader.text(threads[t], "id", at);
            checkIdentifier(reader, thread.id, at, threadIds);
            thread.title = reader.text(threads[t], "title", at);
            thread.status = reader.text(threads[t], "status", at);
            const Json& posts = reader.list(threads[t], "posts", at);
            for (size_t p = 0; p < posts.size(); ++p) {
                std::string postAt = JsonFieldReader::element(at, "posts", p);
                ForumPost post;
                post.author = reader.text(posts[p], "author", postAt);
                post.date = reader.text(posts[p], "date", postAt);
                post.text = reader.text(posts[p], "text", postAt);
                thread.posts.push_back(std::move(post));
            }
            // After a successful load every thread has at least one post, so code may take the
            // first without testing.
            if (reader.ok() && thread.posts.empty())
                reader.fail(at, "\"posts\" must not be empty");
            board.threads.push_back(std::move(thread));
        }
        data_.forumBoards_.push_back(std::move(board));
    }
    // Post authors are plain text and are not matched against these users.
    const Json& users = reader.list(*file, "users", "");
    for (size_t u = 0; u < users.size(); ++u) {
        std::string at = JsonFieldReader::element("", "users", u);
        ForumUser user;
        user.username = reader.text(users[u], "username", at);
        user.password = reader.text(users[u], "password", at);
        user.uid = reader.text(users[u], "uid", at);
        data_.forumUsers_.push_back(std::move(user));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Every field is read as text, temp1 and temp2 included, so nothing here is ready for arithmetic.
platform::Status SampleDataReader::readWeather() {
    JsonFieldReader reader("weather.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    const Json& cities = reader.list(*file, "cities", "");
    for (size_t c = 0; c < cities.size(); ++c) {
        std::string at = JsonFieldReader::element("", "cities", c);
        WeatherReport report;
        report.cityid = reader.text(cities[c], "cityid", at);
        report.city = reader.text(cities[c], "city", at);
        report.temp1 = reader.text(cities[c], "temp1", at);
        report.temp2 = reader.text(cities[c], "temp2", at);
        report.weather = reader.text(cities[c], "weather", at);
        report.img1 = reader.text(cities[c], "img1", at);
        report.img2 = reader.text(cities[c], "img2", at);
        report.ptime = reader.text(cities[c], "ptime", at);
        data_.weather_.push_back(std::move(report));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Reads two unrelated parts of one file: the overview page, then the questionnaires.
platform::Status SampleDataReader::readSurvey() {
    JsonFieldReader reader("survey.json");
    auto file = reader.parseFile(data_.folder_);
    if (!file)
        return platform::Failure{file.error()};
    // Stands in for a missing "overview" so that `page` can always be a valid reference. It must
    // live as long as `page` is used, hence its place at function level.
    const Json empty = Json::object();
    auto overview = file->find("overview");
    const Json& page = overview != file->end() ? *overview : empty;
    // Recorded before anything is read from the empty page; otherwise the missing title would be
    // met first and hide the real cause.
    if (overview == file->end())
        reader.fail("", "missing \"overview\"");
    data_.overviewTitle_ = reader.text(page, "title", "overview");
    const Json& sections = reader.list(page, "sections", "overview");
    for (size_t s = 0; s < sections.size(); ++s) {
        std::string at = JsonFieldReader::element("overview", "sections", s);
        OverviewSection section;
        section.heading = reader.text(sections[s], "heading", at);
        section.paragraphs = reader.texts(sections[s], "paragraphs", at);
        data_.overview_.push_back(std::move(section));
    }
    // These are read even when the overview is missing; the outcome is settled in the last line.
    const Json& questionnaires = reader.list(*file, "questionnaires", "");
    for (size_t q = 0; q < questionnaires.size(); ++q) {
        std::string where = JsonFieldReader::element("", "questionnaires", q);
        Questionnaire questionnaire;
        questionnaire.titleid = reader.text(questionnaires[q], "titleid", where);
        const Json& results = reader.list(questionnaires[q], "results", where);
        for (size_t r = 0; r < results.size(); ++r) {
            std::string at = JsonFieldReader::element(where, "results", r);
            QuestionResult result;
            result.question = reader.text(results[r], "question", at);
            result.option = reader.text(results[r], "option", at);
            // A number here, unlike the count of a Job, which is text.
            result.count = reader.integer(results[r], "count", at);
            questionnaire.results.push_back(std::move(result));
        }
        data_.questionnaires_.push_back(std::move(questionnaire));
    }
    return reader.ok() ? platform::Status{} : platform::Status{reader.failure()};
}

// Fills a local object and returns it only when every step has succeeded, so callers get complete
// content or an error and nothing in between.
platform::Result<SampleData> SampleData::load(const std::string& folder) {
    SampleData data;
    data.folder_ = folder;
    // One reader runs all the steps, because articleIds_ has to carry over from the news to the
    // public lists.
    SampleDataReader reader(data);
    // The newspaper names news channels and lists, and jobs name companies: read those first.
    platform::Status (SampleDataReader::*const steps[])() = {
        &SampleDataReader::readNews,     &SampleDataReader::readPublicLists,
        &SampleDataReader::readAlbums,   &SampleDataReader::readAccounts,
        &SampleDataReader::readTalent,   &SampleDataReader::readBooks,
        &SampleDataReader::readNewspaper, &SampleDataReader::readForum,
        &SampleDataReader::readWeather,  &SampleDataReader::readSurvey,
    };
    // Stops at the first failing step, so one load reports the trouble of one file; later files
    // are not opened.
    for (auto step : steps) {
        if (auto status = (reader.*step)(); !status)
            return platform::Failure{status.error()};
    }
    // Records refer to each other by name, not by pointer, so the object can be moved out without
    // leaving dangling links inside.
    return data;
}

// Null for an unknown name. readNewspaper calls this during loading as well, so it must work on a
// partly filled object.
const NewsChannel* SampleData::newsChannel(std::string_view name) const {
    return findBy(newsChannels_, &NewsChannel::name, name);
}

// Gives pointers into the stored channels, not copies, so the SampleData must outlive the returned
// vector. Without any marked item the vector is empty.
std::vector<const NewsItem*> SampleData::topNews() const {
    std::vector<const NewsItem*> out;
    for (const auto& channel : newsChannels_) {
        for (const auto& item : channel.items) {
            if (item.top)
                out.push_back(&item);
        }
    }
    return out;
}

// Searches channel by channel. Since ids are unique over all articles, at most one item matches
// and the channel order does not affect the answer.
const NewsItem* SampleData::newsItem(std::string_view id) const {
    for (const auto& channel : newsChannels_) {
        if (const NewsItem* item = findBy(channel.items, &NewsItem::id, id))
            return item;
    }
    return nullptr;
}

const PublicList* SampleData::publicList(std::string_view name) const {
    return findBy(publicLists_, &PublicList::name, name);
}

// Ids are unique across news and public lists together, so an id found here is not found by
// newsItem, and a caller can try one after the other.
const PublicItem* SampleData::publicItem(std::string_view id) const {
    for (const auto& list : publicLists_) {
        if (const PublicItem* item = findBy(list.items, &PublicItem::id, id))
            return item;
    }
    return nullptr;
}

// Has its own loop because findBy compares with a string_view and album ids are integers.
const Album* SampleData::album(int id) const {
    for (const auto& album : albums_) {
        if (album.id == id)
            return &album;
    }
    return nullptr;
}

const AccountGroup* SampleData::accountGroup(std::string_view name) const {
    return findBy(accountGroups_, &AccountGroup::name, name);
}

// Also used by readTalent while loading, after the companies are stored and before the jobs are.
const Company* SampleData::company(std::string_view name) const {
    return findBy(companies_, &Company::name, name);
}

const Job* SampleData::job(std::string_view id) const {
    return findBy(jobs_, &Job::id, id);
}

const Book* SampleData::book(std::string_view id) const {
    return findBy(books_, &Book::id, id);
}

// Matches the city code as text, character for character, so leading zeros count. Null when no
// report has that code.
const WeatherReport* SampleData::weatherFor(std::string_view cityid) const {
    return findBy(weather_, &WeatherReport::cityid, cityid);
}

}  // namespace devserver
