// The newspaper's download manager against the local server, compared byte for byte: pause and
// continue, a continue after a restart of the application, a 200 to a Range request, a 206 of
// another total, a cut transfer, an HTML page with 200, server titles that try to leave the
// folders, the size texts and the defaults written once per row index.

#include "features/newspaper/NewspaperDownloadManager.h"

#include <random>

#include "features/newspaper/PageFileName.h"
#include "features/newspaper/SizeText.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::NewspaperDownloadManager;
using features::NewspaperDownloadObserver;
using features::PageDownloadProgress;
using features::PageDownloadState;

// Route, switches and request log all use this one path, so a row's loadurl, a slowed or cut
// answer and the recorded Range headers concern the same page.
constexpr const char* kPagePath = "/pages/a.pdf";

// A PDF-looking body of `size` bytes that differ along the way, so a misplaced range shows.
std::string pageBody(std::size_t size, unsigned seed = 7) {
    std::string body = "%PDF-1.4\n";
    std::mt19937 random(seed);
    // One byte is added per turn, so the body ends at exactly `size`; a size below nine still
    // gives the nine header bytes. The same seed gives the same bytes on every run.
    while (body.size() < size)
        body += static_cast<char>(random() & 0xFF);
    return body;
}

// Keeps the latest progress and the names in the order they were reported. Because the names are
// lists, comparing one with a single-entry vector also catches a page that was reported twice.
struct Recorder final : NewspaperDownloadObserver {
    void pageDownloadProgressed(const PageDownloadProgress& p) override { last = p, ++reports; }
    void pageDownloadFinished(const std::string& name) override { finished.push_back(name); }
    void pageDownloadFailed(const std::string& name, const std::string& why) override {
        failed.push_back(name);
        reason = why;
    }
    PageDownloadProgress last;
    int reports = 0;
    std::vector<std::string> finished;
    std::vector<std::string> failed;
    std::string reason;
};

// Each test starts with a 300 KB page on the server, a manager that has done nothing and an empty
// recorder. The helpers name(), documentsFile() and partialFile() concern the default row only; a
// test with another row has to work out its own paths.
class DownloadManagerTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        // 307200 bytes, far enough above the 40000 that startAndPauseHalfWay() waits for to leave
        // room for a pause in between.
        body = pageBody(300 * 1024);
        serve(body);
        makeManager();
    }
    // The handler keeps its own copy of the content, because it answers requests after the
    // caller's string may be gone. A later route for the same path takes over, which the tests
    // with a changed page rely on.
    void serve(const std::string& content) {
        server->route("GET", kPagePath,
                      [content](const devserver::Request&, devserver::Response& r) {
                          r.setContent(content, "application/pdf");
                      });
    }
    // Replaces the recorder together with the manager, so reports made to an earlier recorder
    // don't count for the new one.
    void makeManager() {
        downloads = std::make_shared<NewspaperDownloadManager>();
        recorder = std::make_shared<Recorder>();
        downloads->addObserver(recorder);
    }
    // The periodical and the time decide the file name, so changing either gives another page,
    // while the address stays the same for each row made here.
    Value row(const std::string& periodical = "01", const std::string& time = "2013-06-28") {
        return Value(Dictionary{{"periodical", periodical},
                                {"time", time},
                                {"title", "高新区报 第一版"},
                                {"loadurl", server->baseUrl() + kPagePath}});
    }
    std::string name() { return features::pageFileName(row()); }
    std::string documentsFile() { return NewspaperDownloadManager::documentsPath(name()); }
    std::string partialFile() { return NewspaperDownloadManager::temporaryPath(name()); }
    // An unreadable file comes back as the text "<missing>", which is not empty. A size above zero
    // therefore doesn't prove that the file exists; the comparison with the page's bytes does.
    std::string contents(const std::string& path) { return readFile(path).valueOr("<missing>"); }
    // True after a success, a failure or a pause alike, so a test that waits for it must then look
    // at the recorder or the files to learn which it was.
    bool ended() { return !downloads->isRunning(); }
    // Starts the page slowly and pauses it once some but not all of it has arrived.
    void startAndPauseHalfWay() {
        // Without the delay the local server could deliver the whole page before a progress report
        // falls between the two bounds below.
        server->switches().set(kPagePath, {.slowBodySeconds = 2});
        ASSERT_TRUE(downloads->start(row(), 0));
        ASSERT_TRUE(waitUntil([&] {
            return recorder->last.bytesRead > 40000 && recorder->last.bytesRead < body.size();
        }));
        downloads->pause();
        // Cleared after the pause, so the continue that follows is answered at full speed and by
        // the ordinary route.
        server->switches().clear();
        // Let the cut transfer's end reach the file before it is looked at.
        waitUntil([] { return false; }, 0.2);
    }
    // One entry per request in the order of the log; an empty string stands for a request without
    // a Range header, meaning the whole page was asked for.
    std::vector<std::string> ranges() {
        std::vector<std::string> seen;
        for (const auto& request : log().entriesForPath(kPagePath))
            seen.push_back(request.header("Range"));
        return seen;
    }

    std::string body;
    std::shared_ptr<NewspaperDownloadManager> downloads;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(DownloadManagerTest, PauseThenContinueGivesTheExactFile) {
    startAndPauseHalfWay();
    EXPECT_EQ(downloads->stateOf(name()), PageDownloadState::Paused);
    EXPECT_FALSE(fileExists(documentsFile()));
    const std::string partial = contents(partialFile());
    ASSERT_GT(partial.size(), 0u);
    ASSERT_LT(partial.size(), body.size());
    // The part must be an exact beginning of the page: a gap or a repeated block would shift the
    // bytes and fail here, before the continue hides where it came from.
    EXPECT_EQ(partial, body.substr(0, partial.size()));
    EXPECT_TRUE(recorder->finished.empty());
    EXPECT_TRUE(recorder->failed.empty());

    ASSERT_TRUE(downloads->start(row(), 0));
    EXPECT_EQ(downloads->stateOf(name()), PageDownloadState::Running);
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    ASSERT_EQ(recorder->finished, std::vector<std::string>{name()});
    EXPECT_EQ(contents(documentsFile()), body);
    // Byte positions count from zero, so the size of the part is also the first position still
    // needed: with 50000 bytes kept, the second request asks for "bytes=50000-".
    EXPECT_EQ(ranges(),
              (std::vector<std::string>{"", "bytes=" + std::to_string(partial.size()) + "-"}));
    // Both figures describe the whole page, not the remainder. With 50000 bytes kept, the second
    // answer carries 257200 bytes, yet the last report has to say 307200.
    EXPECT_EQ(recorder->last.contentLength, body.size());
    EXPECT_EQ(recorder->last.bytesRead, body.size());
    // Nothing is left beside the finished page.
    EXPECT_FALSE(fileExists(partialFile()));
    EXPECT_FALSE(fileExists(partialFile() + ".resume"));
    EXPECT_FALSE(fileExists(partialFile() + ".done"));
    // There is no state for a finished page: the manager goes back to None, and the static
    // isDownloaded() tells it apart from a page that was never fetched.
    EXPECT_EQ(downloads->stateOf(name()), PageDownloadState::None);
    EXPECT_TRUE(NewspaperDownloadManager::isDownloaded(name()));
}

TEST_F(DownloadManagerTest, APartialFileContinuesAfterARestartOfTheApplication) {
    startAndPauseHalfWay();
    const std::size_t partial = contents(partialFile()).size();
    // A new run: a new manager that knows nothing of the earlier one.
    downloads.reset();
    makeManager();
    // The state comes from what this manager has done, not from the disk, so it is None although
    // the part is still there. start() finds the part all the same, as the Range header below
    // shows.
    EXPECT_EQ(downloads->stateOf(name()), PageDownloadState::None);
    ASSERT_TRUE(downloads->start(row(), 0));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    EXPECT_EQ(contents(documentsFile()), body);
    EXPECT_EQ(ranges().back(), "bytes=" + std::to_string(partial) + "-");
}

TEST_F(DownloadManagerTest, AWholeAnswerToARangeRequestStartsTheFileOver) {
    // No download has run in this test yet, so it makes the folder itself before it puts a part
    // there.
    ASSERT_TRUE(createDirectories(AppFolders::current().temporaryDirectory()));
    // None of these bytes belong at the start of the page, so if the 200 body were appended to
    // them, or only partly replaced them, the comparison with `body` would fail.
    ASSERT_TRUE(writeFileAtomically(partialFile(), std::string(5000, 'x')));
    server->switches().set(kPagePath, {.ignoreRange = true});
    ASSERT_TRUE(downloads->start(row(), 0));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    // A single entry shows that the 200 answer itself was used as the new file and the page was
    // not requested a second time.
    EXPECT_EQ(ranges(), std::vector<std::string>{"bytes=5000-"});
    EXPECT_EQ(contents(documentsFile()), body);
}

TEST_F(DownloadManagerTest, APartialAnswerOfAnotherTotalStartsThePageAgain) {
    // The first answer said 300 KB; the page on the server is now another one.
    startAndPauseHalfWay();
    // Both the size and the seed differ, so the total gives the change away and mixed bytes of the
    // two pages could not pass as either of them.
    const std::string other = pageBody(200 * 1024, 99);
    server->route("GET", kPagePath,
                  [other](const devserver::Request& request, devserver::Response& r) {
                      std::string range = request.header("Range");
                      if (range.empty()) {
                          r.setContent(other, "application/pdf");
                          return;
                      }
                      // Skips the six characters of "bytes=", and the number ends at the dash:
                      // "bytes=50000-" gives 50000. The value must not exceed the size of `other`,
                      // since substr throws beyond it.
                      std::uint64_t first = std::stoull(range.substr(6));
                      r.status = 206;
                      r.setContent(other.substr(first), "application/pdf");
                      // The last position is inclusive, hence the minus one: from 50000 on this
                      // reads "bytes 50000-204799/204800". The total 204800 contradicts the 307200
                      // of the first answer.
                      r.setHeader("Content-Range", "bytes " + std::to_string(first) + "-" +
                                                       std::to_string(other.size() - 1) + "/" +
                                                       std::to_string(other.size()));
                  });
    ASSERT_TRUE(downloads->start(row(), 0));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    ASSERT_EQ(recorder->finished, std::vector<std::string>{name()});
    EXPECT_EQ(contents(documentsFile()), other);
    auto seen = ranges();
    // The three are the paused request, the continue whose answer had the wrong total, and the
    // fresh request the manager made without another call to start().
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[1], "");
    EXPECT_EQ(seen[2], "");  // from zero
}

TEST_F(DownloadManagerTest, AContinueSendsBackTheValidatorOfTheFirstAnswer) {
    std::string content = body;
    server->route("GET", kPagePath, [content](const devserver::Request&, devserver::Response& r) {
        r.setContent(content, "application/pdf");
        // The quotes are part of the tag, so If-Range has to return them too. The route is in
        // place before the first start, because the tag must come with the answer that gets
        // paused.
        r.setHeader("ETag", "\"v1\"");
    });
    startAndPauseHalfWay();
    ASSERT_TRUE(downloads->start(row(), 0));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    auto requests = log().entriesForPath(kPagePath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("If-Range"), "");
    EXPECT_EQ(requests[1].header("If-Range"), "\"v1\"");
    EXPECT_EQ(contents(documentsFile()), body);
}

TEST_F(DownloadManagerTest, ACutTransferFailsKeepsItsPartAndContinuesLater) {
    // The switch applies to one answer only, so the second start below gets an uncut answer
    // without clearing anything.
    server->switches().set(kPagePath, {.truncatedBody = true, .times = 1});
    ASSERT_TRUE(downloads->start(row(), 3));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    ASSERT_EQ(recorder->failed, std::vector<std::string>{name()});
    EXPECT_TRUE(recorder->finished.empty());
    EXPECT_FALSE(fileExists(documentsFile()));
    // A cut transfer ends in the same state as a pause by the user; only the failure report tells
    // them apart. That is why the same start() call can continue it.
    EXPECT_EQ(downloads->stateOf(name()), PageDownloadState::Paused);
    const std::string partial = contents(partialFile());
    ASSERT_GT(partial.size(), 0u);
    EXPECT_EQ(partial, body.substr(0, partial.size()));

    ASSERT_TRUE(downloads->start(row(), 3));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    EXPECT_EQ(contents(documentsFile()), body);
}

TEST_F(DownloadManagerTest, AnswersThatAreNoPdfLeaveNothing) {
    struct Case {
        const char* name;
        devserver::Switches switches;
    };
    const Case cases[] = {
        {"an HTML page with 200", {.notJson = true}},
        {"a 404", {.status = 404}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->switches().set(kPagePath, c.switches);
        // Both cases share one recorder, so the name from the first would otherwise make the list
        // two entries long in the second.
        recorder->failed.clear();
        ASSERT_TRUE(downloads->start(row(), 0));
        ASSERT_TRUE(waitUntil([&] { return ended(); }));
        EXPECT_EQ(recorder->failed, std::vector<std::string>{name()});
        EXPECT_FALSE(fileExists(documentsFile()));
        EXPECT_FALSE(fileExists(partialFile() + ".done"));
        EXPECT_FALSE(NewspaperDownloadManager::isDownloaded(name()));
        server->switches().clear();
    }
}

TEST_F(DownloadManagerTest, ServerTitlesStayOneFileNameInsideTheFolders) {
    struct Case {
        const char* periodical;
        const char* time;
        const char* expected;
    };
    // Each slash or backslash becomes one underscore while dots stay: "../.." turns into ".._..".
    // Without a separator the dots are plain characters of a single name and no longer lead to a
    // parent folder.
    const Case cases[] = {
        {"01", "2013-06-28", "第01版2013-06-28-Text.PDF"},
        {"../..", "x", "第.._..版x-Text.PDF"},
        {"01", "2013/06/28", "第01版2013_06_28-Text.PDF"},
        {"..\\a", "/etc/passwd", "第.._a版_etc_passwd-Text.PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(features::pageFileName(row(c.periodical, c.time)), c.expected);
    }
    // A long name is cut, the same way every time, and still ends as a page file.
    std::string longTime(400, 'a');
    std::string cut = features::pageFileName(row("01", longTime));
    EXPECT_LE(cut.size(), features::kLongestPageFileName);
    EXPECT_EQ(cut, features::pageFileName(row("01", longTime)));
    // The extra "b" lies at the very end, in the part that is cut away. The names must differ even
    // so, or two long titles would share one file.
    EXPECT_NE(cut, features::pageFileName(row("01", longTime + "b")));
    EXPECT_TRUE(cut.ends_with("-Text.PDF"));
    // A title with "/" and "../" downloads into Documents itself.
    Value climbing = row("../../../tmp", "a/b");
    ASSERT_TRUE(downloads->start(climbing, 0));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    std::string file = NewspaperDownloadManager::documentsPath(features::pageFileName(climbing));
    // Checks the folder itself, not just the name: the file must lie directly in Documents, with
    // no subfolder made from "a/b".
    EXPECT_EQ(parentPath(file), AppFolders::current().documentsDirectory());
    EXPECT_EQ(contents(file), body);
}

TEST_F(DownloadManagerTest, ARowWithoutItsKeysOrAWebAddressDownloadsNothing) {
    // The first three rows lack one needed key each: periodical, time, then loadurl. The fourth
    // has all three, but its address is a file URL.
    const Value rows[] = {
        Value(Dictionary{{"time", "2013-06-28"}, {"loadurl", server->baseUrl() + kPagePath}}),
        Value(Dictionary{{"periodical", "01"}, {"loadurl", server->baseUrl() + kPagePath}}),
        Value(Dictionary{{"periodical", "01"}, {"time", "2013-06-28"}}),
        Value(Dictionary{{"periodical", "01"}, {"time", "t"}, {"loadurl", "file:///etc/passwd"}}),
    };
    for (const auto& r : rows)
        EXPECT_FALSE(downloads->start(r, 0)) << r.description();
    EXPECT_FALSE(downloads->isRunning());
    // The condition never holds, so this merely lets 0.1 seconds pass, giving a request sent by
    // mistake time to reach the log.
    waitUntil([] { return false; }, 0.1);
    EXPECT_TRUE(log().entriesForPath(kPagePath).empty());
    // Blanks go; Chinese text is escaped.
    EXPECT_EQ(NewspaperDownloadManager::downloadAddress(" http://h/第1版.pdf "),
              "http://h/%E7%AC%AC1%E7%89%88.pdf");
}

TEST_F(DownloadManagerTest, OneDownloadAtATime) {
    // Keeps the first download running while the second start is tried.
    server->switches().set(kPagePath, {.slowBodySeconds = 1});
    ASSERT_TRUE(downloads->start(row(), 0));
    EXPECT_FALSE(downloads->start(row("02"), 1));
    EXPECT_EQ(downloads->currentRowIndex(), 0);
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    // Counted after the first download has ended, so it also shows that the refused page was not
    // queued for later.
    EXPECT_EQ(log().entriesForPath(kPagePath).size(), 1u);
}

TEST_F(DownloadManagerTest, TheDefaultsAreWrittenOncePerRowIndex) {
    auto defaults = UserDefaults::standardUserDefaults();
    ASSERT_TRUE(downloads->start(row(), 4));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    // The length is stored in megabytes: 307200 bytes give 0.29296875.
    EXPECT_FLOAT_EQ(defaults->floatForKey("book_4_contentLength"),
                    static_cast<float>(body.size()) / 1024 / 1024);
    // Kilobytes read at the first report.
    auto read = defaults->stringForKey("book_4_lastBytesRead");
    ASSERT_TRUE(read);
    // How much the first report covers depends on the transfer, so only the upper bound is fixed:
    // the whole page is 300 KB.
    EXPECT_LE(std::stoll(*read), 300);
    // Another page at the same index changes nothing while a size is stored.
    serve(pageBody(100 * 1024));
    // Another name but the same index 4. Had the 100 KB page been recorded, the stored length
    // would have become 0.09765625.
    ASSERT_TRUE(downloads->start(row("02"), 4));
    ASSERT_TRUE(waitUntil([&] { return ended(); }));
    EXPECT_FLOAT_EQ(defaults->floatForKey("book_4_contentLength"),
                    static_cast<float>(body.size()) / 1024 / 1024);
    EXPECT_EQ(defaults->stringForKey("book_4_lastBytesRead"), read);
    EXPECT_FALSE(defaults->stringForKey("book_0_lastBytesRead"));
}

TEST(NewspaperSizeText, CutsAfterTwoDecimalsWithoutRounding) {
    struct Case {
        std::uint64_t bytes;
        const char* shown;
    };
    // Rounding would turn 3.4599 into "3.46" and 0.999 into "1.00"; cutting gives "3.45" and
    // "0.99". 1536 bytes are about 0.0015 MB and so show as "0.00".
    const Case cases[] = {
        {0, "0.00"},
        {static_cast<std::uint64_t>(3.4599 * 1024 * 1024), "3.45"},
        {static_cast<std::uint64_t>(0.999 * 1024 * 1024), "0.99"},
        {5 * 1024 * 1024, "5.00"},
        {1536, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(features::megabytesText(c.bytes), c.shown) << c.bytes;
}

}  // namespace
