// Files served with Range support, as the newspaper downloads use them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "tests/support/DevServerFixture.h"
#include "tests/support/RawHttp.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using testing_support::parseRawAnswer;
using testing_support::rawExchange;
using testing_support::rawGetRequest;

// Multiplying by 7 alone would repeat every 256 bytes. The term i / 251 shifts the pattern as it
// goes on, so a part taken from the wrong offset differs: byte 0 is 0, but byte 256 is (1792 + 1)
// % 256 = 1.
std::string sampleBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

class StaticFilesTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        // The base class comes first, as server() is used below.
        DevServerFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        std::filesystem::create_directories(folder_ / "papers/2013");
        std::ofstream(folder_ / "papers/2013/page1.pdf", std::ios::binary) << pdf_;
        // This file lies beside the served folder, not in it, as a target for the paths that try
        // to leave the folder.
        std::ofstream(folder_ / "secret.txt") << "secret";
        server().serveFolder("/papers/", folder_ / "papers");
        server().serveFile("/one.pdf", folder_ / "papers/2013/page1.pdf");
    }

    // The raw exchange shows headers and body as they came, even when the body is shorter than
    // announced. Extra headers must each end with a line break, as the text goes into the request
    // as it is.
    testing_support::RawAnswer get(std::string_view target, std::string_view headers = {}) {
        return parseRawAnswer(rawExchange(port(), rawGetRequest(target, headers)).received);
    }

    testing_support::TemporaryFolder folder_;
    // The heading adds 9 bytes, so the file has 100009 bytes and its last position is 100008.
    const std::string pdf_ = "%PDF-1.4\n" + sampleBytes(100000);
};

TEST_F(StaticFilesTest, WholeFileWithTypeLengthAndAcceptRanges) {
    for (const char* target : {"/papers/2013/page1.pdf", "/one.pdf"}) {
        SCOPED_TRACE(target);
        auto answer = get(target);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.header("Content-Type"), "application/pdf");
        EXPECT_EQ(answer.header("Accept-Ranges"), "bytes");
        EXPECT_EQ(answer.header("Content-Length"), std::to_string(pdf_.size()));
        EXPECT_EQ(answer.body, pdf_);
    }
}

TEST_F(StaticFilesTest, RangeRequestsAnswerPartOrRefuse) {
    const std::string size = std::to_string(pdf_.size());
    // The last seven bytes are "bytes 100002-100008/100009". A range that starts at the size
    // itself lies just past the end and gets 416 with the size alone. Several ranges at once are
    // answered with the whole file and status 200. An empty contentRange stands for a header that
    // is absent.
    struct Case {
        std::string range;
        int status;
        std::string contentRange;
        std::string body;
    } cases[] = {
        {"bytes=0-9", 206, "bytes 0-9/" + size, pdf_.substr(0, 10)},
        {"bytes=50000-", 206, "bytes 50000-" + std::to_string(pdf_.size() - 1) + "/" + size,
         pdf_.substr(50000)},
        {"bytes=-7", 206,
         "bytes " + std::to_string(pdf_.size() - 7) + "-" + std::to_string(pdf_.size() - 1) + "/" +
             size,
         pdf_.substr(pdf_.size() - 7)},
        {"bytes=" + size + "-", 416, "bytes */" + size, ""},
        {"bytes=0-1,4-5", 200, "", pdf_},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.range);
        auto answer = get("/papers/2013/page1.pdf", "Range: " + item.range + "\r\n");
        EXPECT_EQ(answer.status, item.status);
        EXPECT_EQ(answer.header("Content-Range"), item.contentRange);
        EXPECT_EQ(answer.header("Content-Length"), std::to_string(item.body.size()));
        EXPECT_EQ(answer.body, item.body);
    }
}

TEST_F(StaticFilesTest, IgnoreRangeAnswersTheWholeFile) {
    switches().set("/papers/*", {.ignoreRange = true});
    auto answer = get("/papers/2013/page1.pdf", "Range: bytes=100-\r\n");
    EXPECT_EQ(answer.status, 200);
    EXPECT_FALSE(answer.hasHeader("Content-Range"));
    EXPECT_EQ(answer.body, pdf_);
}

TEST_F(StaticFilesTest, ATruncatedDownloadResumesWithARange) {
    // The switch is used up by the first request, so the one that resumes gets a normal answer.
    switches().set("/papers/2013/page1.pdf", {.truncatedBody = true, .times = 1});
    auto first = get("/papers/2013/page1.pdf");
    // The announced length stays that of the whole file, which is how a client can tell that bytes
    // are missing.
    EXPECT_EQ(first.header("Content-Length"), std::to_string(pdf_.size()));
    // If the whole file had come, the range below would start at its end and get 416.
    ASSERT_LT(first.body.size(), pdf_.size());

    auto rest = get("/papers/2013/page1.pdf",
                    "Range: bytes=" + std::to_string(first.body.size()) + "-\r\n");
    EXPECT_EQ(rest.status, 206);
    EXPECT_EQ(first.body + rest.body, pdf_);
}

TEST_F(StaticFilesTest, MissingFilesFoldersAndPathsOutsideTheFolderAnswer404) {
    // The targets cover a missing file, folders with and without a final slash, two dots both
    // plain and percent-encoded, and a double slash, which leaves a rest that looks like an
    // absolute path.
    for (const char* target :
         {"/papers/2013/missing.pdf", "/papers/2013", "/papers/", "/papers/../secret.txt",
          "/papers/2013/%2e%2e/../secret.txt", "/papers//etc/passwd"}) {
        SCOPED_TRACE(target);
        auto answer = get(target);
        EXPECT_EQ(answer.status, 404);
        // Looks for the content of secret.txt, in case it is sent along with an error status.
        EXPECT_EQ(answer.body.find("secret"), std::string::npos);
    }
}

TEST_F(StaticFilesTest, RangeAlsoAppliesToARouteBody) {
    server().route("GET", "/blob", [](const devserver::Request&, devserver::Response& r) {
        r.setContent("0123456789", "application/octet-stream");
    });
    httplib::Client client("127.0.0.1", port());
    // Both ends of a range are included, so 3-5 gives three bytes.
    auto answer = client.Get("/blob", {{"Range", "bytes=3-5"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 206);
    EXPECT_EQ(answer->body, "345");
}

}  // namespace
