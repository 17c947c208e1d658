#pragma once
// One transfer on one libcurl easy handle, run by a TransferEngine on the engine's thread.
//
// It reads the answer's header blocks itself (so only the final answer counts when redirects
// are followed), keeps the body in memory, hands it over in chunks or writes it to a download
// file, and reports its events to its sink. Downloads go to a temporary file; with resume, a
// partial temporary file is continued with a Range request, and only a 200 (from the start) or
// a 206 whose Content-Range starts at the partial size is written. A 416 discards the partial
// once and the transfer runs again from the start. A finished download is moved into place
// with a rename before its end is reported. Everything here runs on the engine's thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/detail/TransferSpec.h"

namespace platform::detail {

class CurlTransfer final {
  public:
    CurlTransfer(std::uint64_t id, TransferSpec spec, std::unique_ptr<TransferSink> sink);
    ~CurlTransfer();  // closes a download file, keeping what was written; reports nothing
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    std::uint64_t id() const { return id_; }
    void* handle() const { return easy_; }
    bool hasEnded() const { return ended_; }

    void reportStarted();
    // Sets up a fresh easy handle for the next attempt; false when the transfer has ended
    // instead (bad address, unusable request, file trouble), its end reported.
    bool prepare(double now);
    // libcurl finished the handle with `code`. Answers true when the transfer must run again
    // (a fresh attempt after 416); otherwise its end has been reported.
    bool complete(int code);
    // The moment (steady seconds) after which the transfer has timed out: nothing moved for
    // the inactivity limit, or the overall limit has passed since it began.
    double deadline() const;
    void timeOut();

    // libcurl callbacks.
    std::size_t onHeader(const char* data, std::size_t size);
    std::size_t onBody(const char* data, std::size_t size);
    int onProgress(std::int64_t downloadTotal, std::int64_t downloadNow, std::int64_t uploadTotal,
                   std::int64_t uploadNow);

  private:
    enum class BodyMode { Undecided, Discard, Memory, Stream, File, Abort };

    void releaseHandle();
    void decideBody();
    void decideDownloadBody(bool redirect);
    bool openFile(bool append);
    bool finishDownload();
    void closeFile();
    void fail(HttpErrorCode code, std::string reason);
    void end();
    void touch();
    void report(std::uint64_t total, std::uint64_t now);

    std::uint64_t id_;
    TransferSpec spec_;
    std::unique_ptr<TransferSink> sink_;
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    char errorBuffer_[256] = {};
    double timeoutSeconds_;
    double lastActivity_ = 0;
    double startedAt_ = -1;  // the first attempt's start
    bool ended_ = false;

    // The answer block being read.
    HttpResponse response_;
    BodyMode mode_ = BodyMode::Undecided;
    bool redirectBlock_ = false;
    bool responseReported_ = false;
    std::optional<HttpError> failure_;

    // Progress as reported last.
    std::uint64_t reportedTotal_ = 0;
    std::uint64_t reportedNow_ = 0;
    std::int64_t lastDown_ = -1;
    std::int64_t lastUp_ = -1;

    // Download state.
    int fd_ = -1;
    std::uint64_t partialSize_ = 0;  // size of the partial file asked to be continued
    bool resuming_ = false;
    bool retried416_ = false;
    bool retryFresh_ = false;
    std::uint64_t offset_ = 0;    // bytes in the file before this answer's body
    std::uint64_t written_ = 0;   // bytes of this answer's body written
    std::uint64_t expected_ = 0;  // whole entity length, 0 when unknown
};

// Seconds on the steady clock.
double steadySeconds();

}  // namespace platform::detail
