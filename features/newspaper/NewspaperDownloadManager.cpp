/*
 * Takes one newspaper page at a time from request to checked file. start() checks the row and
 * fills current_, begin() builds and queues the request, and its callbacks come back through
 * headersArrived, progressed, finished and failed. request_ is set while a download runs, and
 * callbacks from any other request are ignored. finished and fail clear it before telling the
 * observers, so an observer may start the next page from its callback. The body goes from the
 * temporary path to the staging path and, once checked, to Documents.
 */
#include "features/newspaper/NewspaperDownloadManager.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>

#include "features/newspaper/PageFileName.h"
#include "features/newspaper/SizeText.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/DownloadRequest.h"
#include "platform/net/RequestQueue.h"
#include "platform/web/WebAddress.h"

namespace features {

namespace {

// Beside a partial file: what its first answer said.
constexpr const char* kNoteSuffix = ".resume";
// The finished body waits here until it is checked.
constexpr const char* kStagingSuffix = ".done";
constexpr std::string_view kPdfMagic = "%PDF-";

// The total of "bytes first-last/total"; nothing when it is unknown ("*") or malformed.
std::optional<std::uint64_t> contentRangeTotal(const std::string& header) {
    // Reads what follows the last slash: "bytes 400-999/1000" gives 1000.
    auto slash = header.rfind('/');
    if (slash == std::string::npos || slash + 1 >= header.size())
        return std::nullopt;
    std::uint64_t total = 0;
    for (std::size_t i = slash + 1; i < header.size(); ++i) {
        char c = header[i];
        // Up to (UINT64_MAX - 9) / 10, total * 10 + 9 still fits, so a longer number is refused
        // instead of wrapping round to a small total.
        if (c < '0' || c > '9' || total > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        total = total * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return total;
}

// A missing file or one under five bytes gives false too, because gcount then falls short of the
// five asked for.
bool beginsWithPdfMagic(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[5] = {};
    in.read(head, sizeof head);
    return in.gcount() == static_cast<std::streamsize>(sizeof head) &&
           std::string_view(head, sizeof head) == kPdfMagic;
}

std::string removingBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

}  // namespace

std::shared_ptr<NewspaperDownloadManager> NewspaperDownloadManager::shared() {
    // Never destroyed: a download may still run while the process exits.
    static const auto* manager =
        new std::shared_ptr<NewspaperDownloadManager>(std::make_shared<NewspaperDownloadManager>());
    return *manager;
}

NewspaperDownloadManager::NewspaperDownloadManager() : queue_(platform::RequestQueue::queue()) {
    queue_->reset();
    queue_->setShowAccurateProgress(true);
    queue_->setShouldCancelAllRequestsOnFailure(false);
    queue_->setMaxConcurrentOperationCount(1);
    queue_->start();
}

NewspaperDownloadManager::~NewspaperDownloadManager() {
    if (request_)
        request_->clearDelegatesAndCancel();
}

std::string NewspaperDownloadManager::documentsPath(const std::string& fileName) {
    return platform::joinPath(platform::AppFolders::current().documentsDirectory(), fileName);
}

std::string NewspaperDownloadManager::temporaryPath(const std::string& fileName) {
    return platform::joinPath(platform::AppFolders::current().temporaryDirectory(), fileName);
}

std::string NewspaperDownloadManager::stagingPath(const std::string& fileName) {
    return temporaryPath(fileName) + kStagingSuffix;
}

std::string NewspaperDownloadManager::notePath(const std::string& fileName) {
    return temporaryPath(fileName) + kNoteSuffix;
}

bool NewspaperDownloadManager::isDownloaded(const std::string& fileName) {
    return !fileName.empty() && platform::fileExists(documentsPath(fileName));
}

// Blanks go before escaping, which would otherwise keep them in escaped form: "a b.pdf" becomes
// "ab.pdf". A scheme other than http or https gives the empty string that start() refuses.
std::string NewspaperDownloadManager::downloadAddress(const std::string& loadUrl) {
    std::string compact = removingBlanks(loadUrl);
    std::string escaped = platform::escapeWholeUrl(compact);
    platform::console(compact + "," + escaped);
    std::string scheme = platform::urlScheme(escaped);
    return scheme == "http" || scheme == "https" ? escaped : std::string();
}

std::optional<NewspaperDownloadManager::ResumeNote> NewspaperDownloadManager::readNote(
    const std::string& fileName) {
    auto text = platform::readFile(notePath(fileName));
    if (!text)
        return std::nullopt;
    auto parsed = platform::parseJson(*text);
    if (!parsed.ok() || !parsed.value.isDictionary())
        return std::nullopt;
    // A total of 0 and empty texts stand for unknown, and finished() leaves unknown values out of
    // its comparison.
    ResumeNote note;
    std::int64_t total = parsed.value["total"].longLongValue();
    note.total = total > 0 ? static_cast<std::uint64_t>(total) : 0;
    note.etag = parsed.value["etag"].isText() ? parsed.value["etag"].text() : "";
    note.lastModified =
        parsed.value["lastModified"].isText() ? parsed.value["lastModified"].text() : "";
    return note;
}

void NewspaperDownloadManager::writeNote(const std::string& fileName, const ResumeNote& note) {
    platform::Dictionary fields{{"total", platform::Value(static_cast<std::int64_t>(note.total))},
                                {"etag", note.etag},
                                {"lastModified", note.lastModified}};
    if (auto text = platform::writeJson(platform::Value(std::move(fields))))
        (void)platform::writeFileAtomically(notePath(fileName), *text);
}

// The three files go together, since a note left behind could later be compared with bytes it does
// not describe.
void NewspaperDownloadManager::discardPartial(const std::string& fileName) {
    (void)platform::removeFile(temporaryPath(fileName));
    (void)platform::removeFile(stagingPath(fileName));
    (void)platform::removeFile(notePath(fileName));
}

// paused_ lives in memory, so a partial file from an earlier run shows as None until its page is
// started; begin() looks for the file itself and continues it all the same.
PageDownloadState NewspaperDownloadManager::stateOf(const std::string& fileName) const {
    if (request_ && current_.fileName == fileName)
        return PageDownloadState::Running;
    return paused_.count(fileName) ? PageDownloadState::Paused : PageDownloadState::None;
}

std::optional<PageDownloadProgress> NewspaperDownloadManager::progressOf(
    const std::string& fileName) const {
    // current_ starts with an empty file name, which an empty argument would otherwise match.
    if (fileName.empty() || current_.fileName != fileName)
        return std::nullopt;
    return current_;
}

void NewspaperDownloadManager::addObserver(std::weak_ptr<NewspaperDownloadObserver> observer) {
    // Expired observers are dropped when a new one is added. Nothing checks for duplicates, so an
    // observer added twice is called twice.
    std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
    observers_.push_back(std::move(observer));
}

template <class Call>
void NewspaperDownloadManager::notify(Call call) {
    auto observers = observers_;  // an observer may add another
    for (const auto& weak : observers)
        if (auto observer = weak.lock())
            call(*observer);
}

bool NewspaperDownloadManager::start(const platform::Value& row, int rowIndex) {
    if (request_) {
        platform::console("另一版正在下载");
        return false;
    }
    std::string fileName = pageFileName(row);
    if (fileName.empty()) {
        platform::console("这一版缺少版次或日期, 不下载");
        return false;
    }
    std::string address = downloadAddress(row["loadurl"].isText() ? row["loadurl"].text() : "");
    if (address.empty()) {
        platform::console("这一版的下载地址无效: " + row["loadurl"].description());
        return false;
    }
    // The row has passed its checks here, so a refused start leaves current_ as it was. Continuing
    // the same page keeps its last figures until a new report comes; another page starts from
    // zeros.
    if (current_.fileName != fileName)
        current_ = PageDownloadProgress{};
    current_.fileName = fileName;
    current_.rowIndex = rowIndex;
    address_ = address;
    restarted_ = false;
    return begin();
}

bool NewspaperDownloadManager::begin() {
    const std::string& name = current_.fileName;
    if (auto made =
            platform::createDirectories(platform::AppFolders::current().temporaryDirectory());
        !made) {
        fail("cannot make the temporary folder");
        return false;
    }
    (void)platform::removeFile(stagingPath(name));

    auto request = platform::DownloadRequest::requestWithUrl(address_);
    // The destination is staging and not Documents, because isDownloaded() goes by the file being
    // there and the body is not checked yet.
    request->setDownloadDestinationPath(stagingPath(name));
    request->setTemporaryFileDownloadPath(temporaryPath(name));
    request->setAllowResumeForFileDownloads(true);
    request->setRedirectPolicy(platform::RedirectPolicy::Follow);
    if (platform::fileExists(temporaryPath(name))) {
        if (auto note = readNote(name)) {
            // If-Range asks the server for the rest only if the page is still the one noted, and
            // for the whole page otherwise. Last-Modified stands in when no ETag was noted; with
            // neither, finished() can still compare the total.
            std::string validator = !note->etag.empty() ? note->etag : note->lastModified;
            if (!validator.empty())
                request->addRequestHeader("If-Range", validator);
        }
    }
    request->setUserInfo({{"imageName", std::to_string(current_.rowIndex)}});

    // The manager owns the request and the request holds these callbacks, so a strong pointer in
    // them would be a cycle.
    std::weak_ptr<NewspaperDownloadManager> weak = weak_from_this();
    request->onResponseHeaders = [weak](platform::HttpRequest& r) {
        if (auto self = weak.lock())
            self->headersArrived(r);
    };
    request->onProgress = [weak](platform::HttpRequest& r, std::uint64_t length,
                                 std::uint64_t read) {
        if (auto self = weak.lock())
            self->progressed(r, length, read);
    };
    request->onFinished = [weak](platform::HttpRequest& r) {
        if (auto self = weak.lock())
            self->finished(r);
    };
    request->onFailed = [weak](platform::HttpRequest& r) {
        if (auto self = weak.lock())
            self->failed(r);
    };
    // Set before the request is queued, because the callbacks compare their request with request_
    // and would ignore an early answer.
    request_ = request;
    paused_.erase(name);
    startedAt_ = platform::RunLoop::main().now();
    startBytes_.reset();
    queue_->addOperation(request);
    return true;
}

void NewspaperDownloadManager::pause() {
    if (!request_)
        return;
    // Clearing the callbacks keeps the cancel from coming back through failed(), which would
    // report the pause to observers as an error.
    request_->clearDelegatesAndCancel();
    request_.reset();
    paused_.insert(current_.fileName);
}

void NewspaperDownloadManager::headersArrived(platform::HttpRequest& request) {
    // A 206 must not rewrite the note, which has to go on describing the bytes already on disk so
    // that finished() can compare the continuation with them.
    if (&request != request_.get() || request.responseStatusCode() != 200)
        return;
    // A page from its first byte: what this answer says is what a continue must match.
    ResumeNote note;
    note.total = request.response().contentLength().value_or(0);
    note.etag = request.responseHeader("ETag");
    note.lastModified = request.responseHeader("Last-Modified");
    writeNote(current_.fileName, note);
}

void NewspaperDownloadManager::progressed(platform::HttpRequest& request, std::uint64_t length,
                                          std::uint64_t read) {
    if (&request != request_.get())
        return;
    // The first report sets the base, so bytes from an earlier attempt do not count as speed. If
    // it says 1048576 and a report 4 seconds after begin() says 2097152, the speed is 1048576 /
    // 1024 / 4 = 256 kilobytes per second.
    if (!startBytes_)
        startBytes_ = read;
    double elapsed = platform::RunLoop::main().now() - startedAt_;
    std::uint64_t sinceStart = read > *startBytes_ ? read - *startBytes_ : 0;
    current_.contentLength = length;
    current_.bytesRead = read;
    current_.kilobytesPerSecond =
        elapsed > 0 ? static_cast<double>(sinceStart) / 1024 / elapsed : 0;

    platform::console("已下大小 = " + megabytesText(read) +
                      " -- 总大小 = " + megabytesText(length));
    writeDefaults(request.userInfo()["imageName"].intValue(), length, read);
    // A copy, because an observer that pauses this page and starts another changes current_ before
    // the next observer is told.
    auto progress = current_;
    notify([&](NewspaperDownloadObserver& o) { o.pageDownloadProgressed(progress); });
}

void NewspaperDownloadManager::writeDefaults(int rowIndex, std::uint64_t length,
                                             std::uint64_t read) {
    auto defaults = platform::UserDefaults::standardUserDefaults();
    if (!defaults)
        return;
    char lengthKey[64];
    char readKey[64];
    std::snprintf(lengthKey, sizeof lengthKey, "book_%d_contentLength", rowIndex);
    std::snprintf(readKey, sizeof readKey, "book_%d_lastBytesRead", rowIndex);
    // A stored size of 0 counts as not stored, so a later report may replace it. A length of
    // 5242880 is stored as 5.0, and 1536 bytes read as "1", since the integer division drops the
    // rest.
    if (defaults->floatForKey(lengthKey) != 0)
        return;
    defaults->setFloat(static_cast<float>(length) / 1024 / 1024, lengthKey);
    char kilobytes[32];
    std::snprintf(kilobytes, sizeof kilobytes, "%lli", static_cast<long long>(read / 1024));
    defaults->setString(kilobytes, readKey);
}

void NewspaperDownloadManager::finished(platform::HttpRequest& request) {
    if (&request != request_.get())
        return;
    // The parameter refers to the object that request_ owns, so keep holds it alive while its
    // status and headers are read below.
    auto keep = request_;
    request_.reset();
    const std::string name = current_.fileName;

    if (request.responseStatusCode() == 206) {
        auto note = readNote(name);
        auto total = contentRangeTotal(request.responseHeader("Content-Range"));
        auto changed = [](const std::string& was, const std::string& now) {
            return !was.empty() && !now.empty() && was != now;
        };
        // Values must be known on both sides to count as different. With a noted total of 1000,
        // "bytes 400-1199/1200" means another file, while a missing header proves nothing.
        bool otherEntity =
            note && ((note->total && total && *total != note->total) ||
                     changed(note->etag, request.responseHeader("ETag")) ||
                     changed(note->lastModified, request.responseHeader("Last-Modified")));
        if (otherEntity) {
            discardPartial(name);
            // One restart per start() keeps a page that changes at every attempt from looping.
            // With the partial file discarded, begin() asks from the first byte and sends no
            // If-Range.
            if (restarted_) {
                fail("the page changed again while it was downloaded");
                return;
            }
            platform::console("这一版在服务器上已变, 从头下载");
            restarted_ = true;
            begin();
            return;
        }
    }
    const std::string staged = stagingPath(name);
    if (!beginsWithPdfMagic(staged)) {
        // Discarding comes before fail(), which would mark the page as paused if it still found a
        // partial file.
        discardPartial(name);
        fail("the answer is no PDF file (status " + std::to_string(request.responseStatusCode()) +
             ")");
        return;
    }
    if (auto moved = platform::moveFile(staged, documentsPath(name)); !moved) {
        discardPartial(name);
        fail("cannot put the page in place: " + moved.error());
        return;
    }
    (void)platform::removeFile(notePath(name));
    platform::console("success");
    // Sent last, when the file is in Documents and no request runs, so an observer may ask
    // isDownloaded() or start the next page.
    notify([&](NewspaperDownloadObserver& o) { o.pageDownloadFinished(name); });
}

void NewspaperDownloadManager::failed(platform::HttpRequest& request) {
    if (&request != request_.get())
        return;
    auto keep = request_;
    request_.reset();
    fail(request.error() ? request.error()->description() : "the download failed");
}

void NewspaperDownloadManager::fail(const std::string& reason) {
    request_.reset();
    const std::string name = current_.fileName;
    platform::console("下载失败 " + name + ": " + reason);
    // The page counts as paused when there are bytes to continue from, and not when, say, the
    // connection never opened. The set changes before the observers are told, so stateOf() already
    // gives the new state inside their callbacks.
    if (platform::fileExists(temporaryPath(name)))
        paused_.insert(name);
    notify([&](NewspaperDownloadObserver& o) { o.pageDownloadFailed(name, reason); });
}

}  // namespace features
