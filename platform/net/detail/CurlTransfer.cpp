/*
 * Carries one HTTP request through a libcurl easy handle and reports to a sink. prepare() checks
 * the request and builds the handle; libcurl then feeds header lines, body bytes and progress into
 * the on... methods. Where the body goes is settled once per answer, at its first byte or, without
 * a body, in complete(). The first failure recorded is the one reported, and end() tells the sink
 * the outcome a single time. When complete() returns true the transfer is not over: it needs
 * another prepare() and run, because a partial file was refused.
 */
#include "platform/net/detail/CurlTransfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

namespace platform::detail {

namespace {

constexpr long kBufferSize = 128 * 1024;
constexpr double kDefaultTimeoutSeconds = 60;

// libcurl takes any return value other than the number of bytes offered as an order to abort, so
// onHeader returns the full size even for lines it ignores.
std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<CurlTransfer*>(self)->onHeader(data, size * count);
}

std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<CurlTransfer*>(self)->onBody(data, size * count);
}

// A result other than 0 would abort the transfer.
int progressCallback(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                     curl_off_t ulNow) {
    return static_cast<CurlTransfer*>(self)->onProgress(dlTotal, dlNow, ulTotal, ulNow);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

bool isWebScheme(std::string_view url) {
    return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The explicit length 3 makes the NUL part of the set. A CR or LF would begin a new header line,
// and a NUL would cut the text short when it is passed on as a C string.
bool hasLineBreak(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Reads errno, so it has to be called before anything else can overwrite the failing call's value.
std::string systemReason(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

// libcurl's own message for this transfer is preferred; the general text for the code stands in
// when the buffer is empty, as prepare() leaves it.
HttpError errorFor(CURLcode code, const char* buffer) {
    std::string reason = buffer && *buffer ? buffer : curl_easy_strerror(code);
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return {HttpErrorCode::TimedOut, reason};
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return {HttpErrorCode::BadUrl, reason};
        case CURLE_TOO_MANY_REDIRECTS:
            return {HttpErrorCode::TooManyRedirects, reason};
        case CURLE_PARTIAL_FILE:
            return {HttpErrorCode::Truncated, reason};
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return {HttpErrorCode::SecureConnectionFailed, reason};
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return {HttpErrorCode::BadResponse, reason};
        // An abort that onBody asked for also arrives with this code, but then complete() already
        // has a failure and does not come here.
        case CURLE_WRITE_ERROR:
            return {HttpErrorCode::FileError, reason};
        default:
            return {HttpErrorCode::ConnectionFailed, reason};
    }
}

// "bytes 100-199/1000" -> first byte 100, whole length 1000 (0 for "*").
struct ContentRange {
    std::uint64_t first = 0;
    std::uint64_t total = 0;
};

std::optional<ContentRange> parseContentRange(std::string_view text) {
    text = trim(text);
    if (!startsWithIgnoringCase(text, "bytes "))
        return std::nullopt;
    text = trim(text.substr(6));
    auto dash = text.find('-');
    auto slash = text.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
        return std::nullopt;
    auto first = parseDecimal(text.substr(0, dash));
    auto last = parseDecimal(text.substr(dash + 1, slash - dash - 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    ContentRange range{*first, 0};
    std::string_view total = trim(text.substr(slash + 1));
    if (total != "*") {
        auto t = parseDecimal(total);
        if (!t || *t <= *last)
            return std::nullopt;
        range.total = *t;
    }
    return range;
}

// A write may take fewer bytes than offered, so the loop goes on from where it stopped, and a
// write interrupted by a signal is tried again. On failure part of the data may already be in the
// file.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies `from` into a new file beside `to` and renames that over `to` (moves across file
// systems, where a rename cannot).
bool copyIntoPlace(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // Staged in the destination's own directory, so the final rename stays within one file system
    // and readers never see a half-copied file under the final name.
    std::string staging = to + ".partial-move";
    int out = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // 0 is the end of the file, a negative result a read error.
            ok = n == 0;
            break;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // The call stands left of && so that flushing and closing happen even after an earlier error;
    // close must run in any case to give the descriptor back. The source is removed after the
    // rename has succeeded.
    ok = ::fdatasync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (ok && ::rename(staging.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    ::unlink(staging.c_str());
    return false;
}

}  // namespace

// A clock that does not jump when the system time is set, so time-outs measure real waiting. Its
// values have meaning only relative to each other.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

CurlTransfer::CurlTransfer(std::uint64_t id, TransferSpec spec, std::unique_ptr<TransferSink> sink)
    : id_(id),
      spec_(std::move(spec)),
      sink_(std::move(sink)),
      timeoutSeconds_(spec_.timeoutSeconds > 0 ? spec_.timeoutSeconds : kDefaultTimeoutSeconds) {}

CurlTransfer::~CurlTransfer() {
    closeFile();
    releaseHandle();
}

// The handle goes before the header list, because libcurl does not copy the list and the handle
// still points to it. Both pointers are nulled, so repeated calls are harmless.
void CurlTransfer::releaseHandle() {
    if (easy_)
        curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    if (headerList_)
        curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    headerList_ = nullptr;
}

void CurlTransfer::reportStarted() {
    sink_->transferStarted();
}

// Begins an attempt, the first or the one after a refused resume. False means the transfer has
// already ended and the sink has been told, so there is no handle to run.
bool CurlTransfer::prepare(double now) {
    releaseHandle();
    response_ = HttpResponse{};
    mode_ = BodyMode::Undecided;
    redirectBlock_ = false;
    responseReported_ = false;
    failure_.reset();
    offset_ = written_ = expected_ = 0;
    lastDown_ = lastUp_ = -1;
    errorBuffer_[0] = '\0';
    lastActivity_ = now;
    // Set on the first attempt and kept for the second, so the overall limit covers both together.
    if (startedAt_ < 0)
        startedAt_ = now;

    if (!isWebScheme(spec_.url)) {
        fail(HttpErrorCode::BadUrl, "only http and https addresses are loaded: " + spec_.url);
        end();
        return false;
    }
    for (const auto& [name, value] : spec_.headers) {
        // A colon inside the name would move the point where name and value are split.
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            fail(HttpErrorCode::InvalidRequest, "malformed header field \"" + name + "\"");
            end();
            return false;
        }
    }

    if (spec_.download &&
        (spec_.download->destinationPath.empty() || spec_.download->temporaryPath.empty())) {
        fail(HttpErrorCode::FileError, "a download needs a destination path");
        end();
        return false;
    }

    resuming_ = false;
    partialSize_ = 0;
    // After a 416 the second attempt asks for the whole file. A partial file that is missing,
    // empty or not a regular file also means a fresh start.
    if (spec_.download && spec_.download->allowResume && !retried416_) {
        struct stat st {};
        if (::stat(spec_.download->temporaryPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_size > 0) {
            partialSize_ = static_cast<std::uint64_t>(st.st_size);
            resuming_ = true;
        }
    }

    CURL* e = curl_easy_init();
    if (!e) {
        fail(HttpErrorCode::ConnectionFailed, "cannot create a transfer");
        end();
        return false;
    }
    easy_ = e;
    curl_easy_setopt(e, CURLOPT_URL, spec_.url.c_str());
    // The check above sees the first address alone; these two options hold libcurl to the same
    // schemes, also for redirects it follows itself.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would not go well with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes into this member for as long as the handle exists, so the handle must not
    // outlive the object.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeCallback);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // Progress calls are off by default; without this line onProgress would not be called.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
    // Bounds connecting alone. The idle and overall limits are given by deadline() and reported by
    // timeOut().
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds_ * 1000));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (spec_.caBundle) {
        // NOCOPY makes libcurl read the certificates in place, so the bundle has to stay alive as
        // long as the handle. The small blob struct itself may go out of scope.
        curl_blob blob{const_cast<char*>(spec_.caBundle->data()), spec_.caBundle->size(),
                       CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, spec_.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, spec_.maxRedirects);
    if (!spec_.reuseConnection) {
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    // Downloads ask for the bytes as stored, so a resumed range lines up with the partial file.
    if (spec_.acceptCompressed && !spec_.download)
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");

    const std::string& m = spec_.method;
    const Bytes* body = spec_.body.get();
    // A GET that carries a body falls to the last branch, where the method name is set by hand and
    // the body goes out as post data. A HEAD never sends its body.
    if (m == "GET" && !body) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        if (m == "POST")
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
        // A null pointer would make libcurl ask a read callback for the body, so an empty body
        // points at this byte with size 0. The post data is not copied either: spec_ has to keep
        // the body.
        static const std::uint8_t empty = 0;
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body && !body->empty() ? body->data() : &empty);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(body ? body->size() : 0));
    }

    curl_slist* list = nullptr;
    for (const auto& [name, value] : spec_.headers) {
        // libcurl reads "Name:" as an order to drop that header; "Name;" is its way to send one
        // with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // No "Expect: 100-continue" round trip, and no form content type unless asked for.
    list = curl_slist_append(list, "Expect:");
    if (!spec_.reuseConnection && !spec_.headers.contains("Connection"))
        list = curl_slist_append(list, "Connection: close");
    if (!spec_.headers.contains("Content-Type"))
        list = curl_slist_append(list, "Content-Type:");
    // Kept as a member because the list must last as long as the handle uses it; releaseHandle
    // frees it.
    headerList_ = list;
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

    if (resuming_) {
        // With 500 bytes held this gives "500-", which asks for everything from offset 500, the
        // first byte not yet in the file.
        std::string range = std::to_string(partialSize_) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());  // copied by libcurl
    }
    return true;
}

// The earlier of the two limits. With the last activity at 100, an idle limit of 60, a start at 50
// and 90 seconds overall, that is min(160, 140) = 140. An overall limit of 0 or less leaves the
// idle one alone.
double CurlTransfer::deadline() const {
    double idle = lastActivity_ + timeoutSeconds_;
    if (spec_.overallSeconds <= 0 || startedAt_ < 0)
        return idle;
    return std::min(idle, startedAt_ + spec_.overallSeconds);
}

void CurlTransfer::touch() {
    lastActivity_ = steadySeconds();
}

std::size_t CurlTransfer::onHeader(const char* data, std::size_t size) {
    touch();
    std::string_view line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        // A new answer block: an interim 1xx, a redirect being followed, or the final answer.
        response_.headers.clear();
        response_.statusMessage.clear();
        response_.statusCode = 0;
        mode_ = BodyMode::Undecided;
        auto sp = line.find(' ');
        // "HTTP/1.1 404 Not Found" gives 404 and "Not Found"; "HTTP/2 200" has no second space and
        // leaves the message empty. A code that does not read stays 0, which complete() treats as
        // no answer.
        if (sp != std::string_view::npos) {
            std::string_view rest = line.substr(sp + 1);
            auto sp2 = rest.find(' ');
            std::string_view code = rest.substr(0, sp2);
            if (auto n = parseDecimal(code); n && *n < 1000)
                response_.statusCode = static_cast<int>(*n);
            if (sp2 != std::string_view::npos)
                response_.statusMessage = std::string(trim(rest.substr(sp2 + 1)));
        }
        return size;
    }
    // The blank line ends a header block, but nothing is decided here, since an interim answer may
    // be followed by another block.
    if (line.empty())
        return size;
    if (line.front() == ' ' || line.front() == '\t')
        return size;  // obsolete line folding: the continuation is dropped
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return size;
    response_.headers.add(std::string(trim(line.substr(0, colon))),
                          std::string(trim(line.substr(colon + 1))));
    return size;
}

// Does its work once per answer: onHeader sets the mode back to Undecided at each status line, so
// the answer after a followed redirect is judged anew.
void CurlTransfer::decideBody() {
    if (mode_ != BodyMode::Undecided)
        return;
    bool redirect =
        isRedirectStatus(response_.statusCode) && response_.headers.contains("Location");
    if (redirect && spec_.followRedirects) {
        mode_ = BodyMode::Discard;  // libcurl goes on to the next address
        return;
    }
    redirectBlock_ = redirect;
    char* url = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_EFFECTIVE_URL, &url);
    response_.url = url ? url : spec_.url;
    if (spec_.download) {
        decideDownloadBody(redirect);
    } else if (spec_.streamBody) {
        mode_ = BodyMode::Stream;
    } else {
        mode_ = BodyMode::Memory;
        // Reserving is a saving, not a limit. A length above 64 MiB (67108864 bytes) is not
        // believed in advance, and the body then grows as bytes arrive.
        if (auto length = response_.contentLength(); length && *length <= (64u << 20))
            response_.body.reserve(static_cast<std::size_t>(*length));
    }
    // The answer to a discarded partial is not the request's answer: the fresh one follows.
    if (!responseReported_ && !retryFresh_ && mode_ != BodyMode::Abort) {
        responseReported_ = true;
        sink_->transferResponse(response_);
    }
    // Shows the starting point before new bytes count: a download resumed at 500 of 2000 reports
    // 2000 and 500.
    if (mode_ == BodyMode::File)
        report(expected_, offset_);
}

void CurlTransfer::decideDownloadBody(bool redirect) {
    const int status = response_.statusCode;
    auto length = response_.contentLength();
    if (redirect) {
        mode_ = BodyMode::Discard;
    } else if (status == 200) {
        // A whole answer, also when a range was asked for: the file starts over.
        if (!openFile(false))
            return;
        offset_ = 0;
        expected_ = length.value_or(0);
        mode_ = BodyMode::File;
    } else if (status == 206 && resuming_) {
        auto range = parseContentRange(response_.headers.value("Content-Range"));
        // Appending is right only if the answer begins exactly where the partial file ends; any
        // other start would leave a gap or repeat bytes.
        if (!range || range->first != partialSize_) {
            fail(HttpErrorCode::BadResponse,
                 "partial answer \"" + response_.headers.value("Content-Range") +
                     "\" does not continue the " + std::to_string(partialSize_) + " bytes held");
            mode_ = BodyMode::Abort;
            return;
        }
        if (!openFile(true))
            return;
        offset_ = partialSize_;
        // With 500 bytes held, a range total of 2000 is taken as it is; with "*" and a
        // Content-Length of 1500 the sum is 2000 as well. 0 stands for unknown and turns off the
        // length check in finishDownload.
        expected_ = range->total ? range->total : (length ? partialSize_ + *length : 0);
        mode_ = BodyMode::File;
    } else if (status == 416 && resuming_ && !retried416_) {
        // The server has no bytes at that offset, so the partial file is of no use. complete()
        // deletes it and asks for a fresh run; this answer's body is read and dropped.
        retryFresh_ = true;
        mode_ = BodyMode::Discard;
    } else {
        fail(HttpErrorCode::BadResponse,
             "the server answered " + std::to_string(status) + " to a download");
        mode_ = BodyMode::Abort;
        return;
    }
}

bool CurlTransfer::openFile(bool append) {
    const std::string& path = spec_.download->temporaryPath;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) {
        fail(HttpErrorCode::FileError, systemReason(path));
        mode_ = BodyMode::Abort;
        return false;
    }
    return true;
}

void CurlTransfer::closeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Returning 0 for a piece that has bytes stops the transfer. The failure is recorded before that,
// so the reason reported is the real one and not libcurl's write error.
std::size_t CurlTransfer::onBody(const char* data, std::size_t size) {
    touch();
    decideBody();
    switch (mode_) {
        case BodyMode::Undecided:
        case BodyMode::Discard:
            return size;
        case BodyMode::Abort:
            return 0;
        case BodyMode::Memory:
            response_.body.insert(response_.body.end(), data, data + size);
            return size;
        case BodyMode::Stream:
            sink_->transferData(reinterpret_cast<const std::uint8_t*>(data), size);
            return size;
        case BodyMode::File:
            if (!writeAll(fd_, data, size)) {
                fail(HttpErrorCode::FileError, systemReason(spec_.download->temporaryPath));
                mode_ = BodyMode::Abort;
                return 0;
            }
            written_ += size;
            report(expected_, offset_ + written_);
            return size;
    }
    return 0;
}

int CurlTransfer::onProgress(std::int64_t downloadTotal, std::int64_t downloadNow,
                             std::int64_t uploadTotal, std::int64_t uploadNow) {
    (void)uploadTotal;
    if (downloadNow != lastDown_ || uploadNow != lastUp_) {
        // libcurl also calls when nothing has moved, so only changed counters push the idle
        // deadline back. The first call, with -1 still stored, merely sets the starting values.
        if (lastDown_ >= 0)
            touch();
        lastDown_ = downloadNow;
        lastUp_ = uploadNow;
    }
    // Downloads report from onBody instead, because these counters know nothing of the bytes held
    // from an earlier run.
    if (!spec_.download && mode_ != BodyMode::Undecided && mode_ != BodyMode::Discard &&
        (downloadNow > 0 || downloadTotal > 0))
        report(static_cast<std::uint64_t>(downloadTotal), static_cast<std::uint64_t>(downloadNow));
    return 0;
}

void CurlTransfer::report(std::uint64_t total, std::uint64_t now) {
    if (!spec_.reportProgress || (total == reportedTotal_ && now == reportedNow_))
        return;
    reportedTotal_ = total;
    reportedNow_ = now;
    sink_->transferProgress(total, now);
}

void CurlTransfer::fail(HttpErrorCode code, std::string reason) {
    if (!failure_)
        failure_.emplace(code, std::move(reason));
}

// A repeated call does nothing, so the sink gets one ending even if a time-out and a completion
// both come in. The response is moved out here and must not be read afterwards.
void CurlTransfer::end() {
    if (ended_)
        return;
    ended_ = true;
    closeFile();
    TransferOutcome outcome;
    outcome.error = failure_;
    // Needs the handle still in place: libcurl turns a relative Location into a full address. The
    // raw header serves when it offers none, and then a relative one is refused below.
    if (!failure_ && redirectBlock_ && easy_) {
        char* target = nullptr;
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_REDIRECT_URL, &target);
        std::string to = target ? target : response_.headers.value("Location");
        if (isWebScheme(to))
            outcome.redirectUrl = to;
        else
            outcome.error.emplace(HttpErrorCode::BadUrl, "redirect to a refused address: " + to);
    }
    outcome.response = std::move(response_);
    sink_->transferEnded(std::move(outcome));
}

// Takes libcurl's result code. True asks for another attempt and leaves the sink untold; false
// means the end has been reported.
bool CurlTransfer::complete(int code) {
    if (!failure_ && code != CURLE_OK)
        failure_ = errorFor(static_cast<CURLcode>(code), errorBuffer_);
    if (!failure_) {
        decideBody();  // an answer without a body
        if (response_.statusCode == 0)
            fail(HttpErrorCode::ConnectionFailed, "no answer");
    }
    if (!failure_ && spec_.download) {
        if (retryFresh_) {
            retryFresh_ = false;
            retried416_ = true;
            closeFile();
            ::unlink(spec_.download->temporaryPath.c_str());
            return true;
        }
        // finishDownload records the exact reason itself, and as the first failure stays, this
        // general text does not replace it.
        if (!redirectBlock_ && !finishDownload())
            fail(HttpErrorCode::FileError, "cannot finish the download");
    }
    end();
    return false;
}

bool CurlTransfer::finishDownload() {
    const DownloadSpec& d = *spec_.download;
    std::uint64_t have = offset_ + written_;
    // 500 bytes held and 1400 received make 1900; against 2000 expected that is Truncated. The
    // temporary file is left in place, so a later download that allows resuming can go on from it.
    if (expected_ && have != expected_) {
        fail(HttpErrorCode::Truncated,
             std::to_string(have) + " of " + std::to_string(expected_) + " bytes arrived");
        return false;
    }
    if (fd_ < 0 && !openFile(false))  // an empty answer still makes an empty file
        return false;
    // Flushed before the rename, so the final name is not given to data that a crash could still
    // lose.
    bool flushed = ::fdatasync(fd_) == 0;
    closeFile();
    if (!flushed) {
        fail(HttpErrorCode::FileError, systemReason(d.temporaryPath));
        return false;
    }
    if (::rename(d.temporaryPath.c_str(), d.destinationPath.c_str()) == 0)
        return true;
    // A rename cannot cross file systems and says so with EXDEV; that one case falls back to
    // copying.
    if (errno == EXDEV && copyIntoPlace(d.temporaryPath, d.destinationPath))
        return true;
    fail(HttpErrorCode::FileError, systemReason(d.destinationPath));
    return false;
}

void CurlTransfer::timeOut() {
    auto ms = [](double seconds) { return std::to_string(static_cast<long>(seconds * 1000)); };
    // Tells which of the two limits has passed, with the overall one named first if both have. A
    // limit of 1.5 seconds is shown as 1500 ms.
    if (spec_.overallSeconds > 0 && steadySeconds() >= startedAt_ + spec_.overallSeconds)
        fail(HttpErrorCode::TimedOut, "not done within " + ms(spec_.overallSeconds) + " ms");
    else
        fail(HttpErrorCode::TimedOut, "nothing arrived for " + ms(timeoutSeconds_) + " ms");
    end();
}

}  // namespace platform::detail
