#pragma once
// The newspaper's page downloads, one at a time, for the whole run of the application: the
// queue, the running request and which pages are paused live here rather than in the list
// screen, so leaving the list and coming back neither loses nor doubles a download, and the
// rows that the screen builds again show the manager's state.
//
// A page downloads from its row's "loadurl" (blanks removed, then escaped as a whole URL; only
// http and https) into Documents/temp under its file name (PageFileName.h), continuing a
// partial file left there by an earlier attempt of this run or of an earlier one. Beside the
// partial file a small resume note keeps what the first answer said: the whole length and its
// ETag or Last-Modified, which a continue sends back as If-Range.
//
// What is written and kept:
//  - only a 200 (from the start) or a 206 whose Content-Range starts at the partial size
//    (appended); a 200 to a Range request starts the file over; any other answer, and a body
//    shorter than announced, is a failure that keeps the partial file;
//  - a 206 whose total differs from the note, or whose validator changed, is no continuation:
//    the page starts again from zero;
//  - the finished file must begin with "%PDF-"; anything else (an HTML page with 200) fails
//    and leaves nothing, neither in Documents nor in temp;
//  - a good file is moved into Documents in one rename, so a page file there is complete.
//
// Progress goes to the observers (held weakly) with a speed from the monotonic clock of the
// main loop; the first report for a row index also writes the defaults
// "book_%d_contentLength" (megabytes, a float) and "book_%d_lastBytesRead" (kilobytes, "%lli")
// unless a non-zero size is stored there already. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/newspaper/NewspaperDownloadObserver.h"
#include "platform/foundation/Value.h"

namespace platform {
class HttpRequest;
class RequestQueue;
}  // namespace platform

namespace features {

enum class PageDownloadState { None, Running, Paused };

class NewspaperDownloadManager final
    : public std::enable_shared_from_this<NewspaperDownloadManager> {
  public:
    // The application's manager, made on first use.
    static std::shared_ptr<NewspaperDownloadManager> shared();

    NewspaperDownloadManager();
    ~NewspaperDownloadManager();
    NewspaperDownloadManager(const NewspaperDownloadManager&) = delete;
    NewspaperDownloadManager& operator=(const NewspaperDownloadManager&) = delete;

    // The folders of the page files (from the application's current folders).
    static std::string documentsPath(const std::string& fileName);
    static std::string temporaryPath(const std::string& fileName);
    static bool isDownloaded(const std::string& fileName);
    // The address a "loadurl" text is downloaded from; "" when it is no http or https URL.
    static std::string downloadAddress(const std::string& loadUrl);

    // Starts or continues the page of `row` (row index `rowIndex`); false, with a console
    // line, when a download runs already or the row has no file name or usable address.
    bool start(const platform::Value& row, int rowIndex);
    // Stops the running download (its callbacks cleared); the page is then paused and its
    // partial file stays.
    void pause();

    bool isRunning() const { return static_cast<bool>(request_); }
    // The page that runs or ran last, and its row index.
    const std::string& currentFileName() const { return current_.fileName; }
    int currentRowIndex() const { return current_.rowIndex; }
    PageDownloadState stateOf(const std::string& fileName) const;
    // The last progress of the page that runs or ran last; nothing for another page.
    std::optional<PageDownloadProgress> progressOf(const std::string& fileName) const;

    void addObserver(std::weak_ptr<NewspaperDownloadObserver> observer);

  private:
    struct ResumeNote {
        std::uint64_t total = 0;
        std::string etag;
        std::string lastModified;
    };

    static std::string stagingPath(const std::string& fileName);
    static std::string notePath(const std::string& fileName);
    static std::optional<ResumeNote> readNote(const std::string& fileName);
    static void writeNote(const std::string& fileName, const ResumeNote& note);
    static void discardPartial(const std::string& fileName);

    bool begin();
    void headersArrived(platform::HttpRequest& request);
    void progressed(platform::HttpRequest& request, std::uint64_t length, std::uint64_t read);
    void finished(platform::HttpRequest& request);
    void failed(platform::HttpRequest& request);
    // Ends the running download as a failure with `reason`.
    void fail(const std::string& reason);
    void writeDefaults(int rowIndex, std::uint64_t length, std::uint64_t read);
    template <class Call>
    void notify(Call call);

    std::shared_ptr<platform::RequestQueue> queue_;
    std::shared_ptr<platform::HttpRequest> request_;
    PageDownloadProgress current_;
    std::string address_;
    bool restarted_ = false;
    double startedAt_ = 0;
    std::optional<std::uint64_t> startBytes_;
    std::set<std::string> paused_;
    std::vector<std::weak_ptr<NewspaperDownloadObserver>> observers_;
};

}  // namespace features
