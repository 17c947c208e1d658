#pragma once
// What the newspaper download manager tells the screens that watch it, on the main thread.
// Every operation is optional.

#include <cstdint>
#include <string>

namespace features {

struct PageDownloadProgress {
    std::string fileName;
    int rowIndex = -1;
    std::uint64_t contentLength = 0;  // the whole page's; 0: unknown
    std::uint64_t bytesRead = 0;      // of the whole page, the partial file included
    double kilobytesPerSecond = 0;    // of this run of the download
};

class NewspaperDownloadObserver {
  public:
    virtual ~NewspaperDownloadObserver() = default;
    virtual void pageDownloadProgressed(const PageDownloadProgress&) {}
    // The page's file is in Documents.
    virtual void pageDownloadFinished(const std::string& /*fileName*/) {}
    // The download stopped; a partial file, if any, stays for a later continue.
    virtual void pageDownloadFailed(const std::string& /*fileName*/,
                                    const std::string& /*reason*/) {}
};

}  // namespace features
