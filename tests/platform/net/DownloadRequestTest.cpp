/*
 * Downloads a generated file from the test server and checks both the bytes on disk and the HTTP
 * requests behind them. A test builds a request with download(), which sets the paths and records
 * progress, and drives it to its end with run(). Tests of resuming first leave a partial file, by
 * interrupting a transfer or by writing one directly, then start another request on the same
 * paths. The Range header in the request log shows whether the partial was continued or dropped.
 */
#include "platform/net/DownloadRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/net/NetTestFixture.h"
#include "tests/support/TemporaryFolder.h"

using platform::DownloadRequest;
using platform::HttpErrorCode;
using platform::HttpRequest;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator. A file that can't be opened reads as
    // an empty string, so an empty result does not prove that the file exists.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

struct Report {
    // Zero when the server gives no length; on a resumed download it is the length of the whole
    // file, not of the rest.
    std::uint64_t length;
    std::uint64_t read;
};

}  // namespace

class DownloadRequestTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        // The fixed seed gives the same bytes in each run, so a mismatch can be reproduced. The
        // size comes to 1,572,864 + 7 = 1,572,871 bytes.
        std::mt19937 random(42);
        source_.resize(1536 * 1024 + 7);
        for (char& c : source_)
            c = static_cast<char>(random());
        writeAll(folder_ / "source.bin", source_);
        server().serveFile("/file.bin", folder_ / "source.bin");
        destination_ = folder_ / "第1版2013-05-01-Text.PDF";
        temporary_ = folder_ / "partial.PDF";
    }

    // Reads destination_ and temporary_ when called, so a test that changes them has to do it
    // first. The progress callback keeps adding to reports_, across requests, until a test clears
    // the list.
    std::shared_ptr<DownloadRequest> download(const std::string& path = "/file.bin") {
        auto request = keep(DownloadRequest::requestWithUrl(url(path)));
        request->setDownloadDestinationPath(destination_);
        if (!temporary_.empty())  // empty: the default
            request->setTemporaryFileDownloadPath(temporary_);
        request->setAllowResumeForFileDownloads(true);
        request->onProgress = [this](HttpRequest&, std::uint64_t length, std::uint64_t read) {
            reports_.push_back({length, read});
        };
        return request;
    }

    void run(const std::shared_ptr<DownloadRequest>& request) {
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request, 20));
    }

    // Starts a slow download and pauses it once some of the body has arrived.
    void interruptDownload() {
        // The switch holds for one request, so a later resume on the same path runs at normal
        // speed.
        switches().set("/file.bin", {.slowBodySeconds = 3, .times = 1});
        auto request = download();
        request->startAsynchronous();
        // A count above zero makes sure there is something to resume, and the slow body keeps the
        // transfer from being over by then.
        ASSERT_TRUE(waitUntil([&] { return !reports_.empty() && reports_.back().read > 0; }));
        request->clearDelegatesAndCancel();  // the pause
        settle(0.2);
    }

    testing_support::TemporaryFolder folder_;
    std::string source_;
    std::string destination_;
    std::string temporary_;
    std::vector<Report> reports_;
};

TEST_F(DownloadRequestTest, AFinishedFileIsInPlaceBeforeTheFinishCallback) {
    auto request = download();
    bool inPlaceAtFinish = false;
    // The check runs inside the callback because a look afterwards could not tell whether the move
    // came before or after it.
    request->onFinished = [&](HttpRequest&) {
        inPlaceAtFinish = readAll(destination_) == source_ && !exists(temporary_);
    };
    run(request);
    EXPECT_FALSE(request->error());
    EXPECT_TRUE(inPlaceAtFinish);
    EXPECT_TRUE(request->responseData().empty());
    EXPECT_FALSE(requestLog().last()->hasHeader("Range"));
    ASSERT_FALSE(reports_.empty());
    for (std::size_t i = 1; i < reports_.size(); ++i)
        EXPECT_GE(reports_[i].read, reports_[i - 1].read);
    EXPECT_EQ(reports_.back().length, source_.size());
    EXPECT_EQ(reports_.back().read, source_.size());
    EXPECT_EQ(request->contentLength(), source_.size());
}

TEST_F(DownloadRequestTest, APausedDownloadResumesToAnIdenticalFile) {
    // A failed ASSERT inside the helper returns from the helper alone; this wrapper is what ends
    // the test too.
    ASSERT_NO_FATAL_FAILURE(interruptDownload());
    std::string partial = readAll(temporary_);
    ASSERT_GT(partial.size(), 0u);
    ASSERT_LT(partial.size(), source_.size());
    EXPECT_EQ(partial, source_.substr(0, partial.size()));
    EXPECT_FALSE(exists(destination_));

    // Otherwise front() below would still be the first report of the interrupted request.
    reports_.clear();
    auto second = download();
    run(second);
    // The streamed description is evaluated only when the expectation fails, so an absent error is
    // not dereferenced on success.
    EXPECT_FALSE(second->error()) << second->error()->description();
    EXPECT_EQ(requestLog().last()->header("Range"),
              "bytes=" + std::to_string(partial.size()) + "-");
    EXPECT_EQ(second->responseStatusCode(), 206);
    ASSERT_FALSE(reports_.empty());
    // The whole file's length, and bytes that count the partial file too.
    EXPECT_EQ(reports_.front().length, source_.size());
    EXPECT_GE(reports_.front().read, partial.size());
    EXPECT_EQ(reports_.back().read, source_.size());
    EXPECT_EQ(readAll(destination_), source_);
}

TEST_F(DownloadRequestTest, ByDefaultThePartialWaitsBesideTheDestination) {
    // Has to come before interruptDownload(), which builds its request from this field.
    temporary_.clear();
    std::string beside = destination_ + ".download";
    ASSERT_NO_FATAL_FAILURE(interruptDownload());
    EXPECT_FALSE(exists(destination_));  // never a truncated file under the real name
    std::string partial = readAll(beside);
    ASSERT_GT(partial.size(), 0u);
    EXPECT_EQ(partial, source_.substr(0, partial.size()));

    auto resumed = download();
    run(resumed);
    EXPECT_FALSE(resumed->error());
    EXPECT_EQ(requestLog().last()->header("Range"),
              "bytes=" + std::to_string(partial.size()) + "-");
    EXPECT_EQ(readAll(destination_), source_);
    EXPECT_FALSE(exists(beside));
}

TEST_F(DownloadRequestTest, AnswersThatDoNotContinueThePartialAreHandled) {
    server().route("GET", "/wrong-range", [](const devserver::Request&, devserver::Response& r) {
        // The partial holds 50 bytes, so a continuation would have to start at byte 50. This one
        // starts at 0, and appending it would give 150 bytes of mixed content.
        r.status = 206;
        r.setHeader("Content-Range", "bytes 0-99/1000");
        r.body = std::string(100, 'w');
    });
    struct Case {
        const char* name;
        const char* path;
        devserver::Switches switches;
        std::string partial;
        std::optional<HttpErrorCode> failure;  // nothing: finishes with the source
        // One in all three cases: none of these answers leads to a second attempt, unlike a 416.
        std::size_t requests;
    };
    const std::string junk(1000, 'j');
    const Case cases[] = {
        {"Range ignored: the file starts over",
         "/file.bin",
         {.ignoreRange = true},
         junk,
         std::nullopt,
         1},
        {"a Content-Range that does not start at the partial size",
         "/wrong-range",
         {},
         std::string(50, 'p'),
         HttpErrorCode::BadResponse,
         1},
        {"an error status",
         "/file.bin",
         {.status = 404},
         std::string(50, 'p'),
         HttpErrorCode::BadResponse,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requestLog().clear();
        switches().set(c.path, c.switches);
        // The first case leaves a finished file here, which would break the later checks that no
        // file exists.
        std::filesystem::remove(destination_);
        writeAll(temporary_, c.partial);
        auto request = download(c.path);
        run(request);
        EXPECT_EQ(requestLog().size(), c.requests);
        if (c.failure) {
            ASSERT_TRUE(request->error());
            EXPECT_EQ(request->error()->code(), *c.failure) << request->error()->description();
            EXPECT_FALSE(exists(destination_));
            EXPECT_EQ(readAll(temporary_), c.partial);  // still there to resume later
        } else {
            EXPECT_FALSE(request->error()) << request->error()->description();
            EXPECT_EQ(readAll(destination_), source_);
        }
        switches().clear();
    }
}

TEST_F(DownloadRequestTest, A416DiscardsThePartialAndFetchesAfreshOnce) {
    // One byte longer than the source, so the Range starts at 1,572,872, past the end of the
    // 1,572,871 bytes served. Nothing can continue such a partial, so the second request asks for
    // the whole file.
    writeAll(temporary_, source_ + "x");
    auto request = download();
    run(request);
    auto log = requestLog().entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].hasHeader("Range"));
    EXPECT_FALSE(log[1].hasHeader("Range"));
    EXPECT_EQ(readAll(destination_), source_);
}

TEST_F(DownloadRequestTest, ATruncatedTransferFailsAndItsPartialResumes) {
    switches().set("/file.bin", {.truncatedBody = true, .times = 1});
    auto first = download();
    run(first);
    ASSERT_TRUE(first->error());
    EXPECT_EQ(first->error()->code(), HttpErrorCode::Truncated);
    EXPECT_FALSE(exists(destination_));
    std::string partial = readAll(temporary_);
    EXPECT_EQ(partial, source_.substr(0, partial.size()));

    auto second = download();
    run(second);
    EXPECT_FALSE(second->error());
    EXPECT_EQ(readAll(destination_), source_);
}

TEST_F(DownloadRequestTest, AnUnknownLengthReportsZero) {
    switches().set("/file.bin", {.chunked = true});
    auto request = download();
    request->setAllowResumeForFileDownloads(false);
    run(request);
    EXPECT_FALSE(request->error());
    ASSERT_FALSE(reports_.empty());
    // A chunked answer carries no Content-Length, so the total stays 0 while the bytes read still
    // add up.
    EXPECT_EQ(reports_.back().length, 0u);
    EXPECT_EQ(reports_.back().read, source_.size());
    EXPECT_EQ(readAll(destination_), source_);
}

TEST_F(DownloadRequestTest, WithoutResumeAPartialIsOverwritten) {
    // With resuming on, these 5 bytes would lead to "bytes=5-" and a file beginning with "stale".
    writeAll(temporary_, "stale");
    auto request = download();
    request->setAllowResumeForFileDownloads(false);
    run(request);
    EXPECT_FALSE(requestLog().last()->hasHeader("Range"));
    EXPECT_EQ(readAll(destination_), source_);
}

TEST_F(DownloadRequestTest, AnUnwritableFolderIsAFileError) {
    auto request = download();
    // Replaces the path that download() set. Its parent folder is never created, so the file
    // cannot be opened.
    request->setTemporaryFileDownloadPath(folder_ / "missing/partial");
    run(request);
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->error()->code(), HttpErrorCode::FileError);
}

TEST_F(DownloadRequestTest, AnUnfollowedRedirectIsNotAFile) {
    server().route("GET", "/moved", [](const devserver::Request&, devserver::Response& r) {
        r.status = 302;
        r.setHeader("Location", "/file.bin");
        r.body = "moved";
    });
    // A plain HttpRequest would finish with this 302 as its answer; a download has to fail
    // instead, or "moved" would be stored as the file.
    auto request = download("/moved");
    run(request);
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->error()->code(), HttpErrorCode::BadResponse);
    EXPECT_FALSE(exists(destination_));

    auto followed = download("/moved");
    followed->setRedirectPolicy(platform::RedirectPolicy::Follow);
    run(followed);
    EXPECT_FALSE(followed->error());
    EXPECT_EQ(readAll(destination_), source_);
}
