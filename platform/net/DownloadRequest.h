#pragma once
// A request whose answer goes to a file instead of memory.
//
// The body is written to the temporary path and moved to the destination path (a rename, so
// the destination is either absent or complete) before the finish callback runs. With resume
// allowed, a partial temporary file is continued with a Range request: a 206 whose
// Content-Range starts at the partial size is appended, a 200 starts the file over, and a 416
// discards the partial and tries once more from the start. Any other answer, a Content-Range
// that does not fit, or a body shorter than its length is a failure; so is a redirect that is
// not followed and not taken by anyone. A failed or cancelled download keeps its temporary
// file for a later resume. Progress reports count the whole file: for a resumed download the
// content length is the whole entity's and the bytes read include the partial file.

#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace platform {

class DownloadRequest final : public HttpRequest {
  public:
    static std::shared_ptr<DownloadRequest> requestWithUrl(std::string url);
    DownloadRequest(Passkey, std::string url);

    void setDownloadDestinationPath(std::string path) { destination_ = std::move(path); }
    const std::string& downloadDestinationPath() const { return destination_; }
    // Unset: the destination path followed by ".download".
    void setTemporaryFileDownloadPath(std::string path) { temporary_ = std::move(path); }
    std::string temporaryFileDownloadPath() const;
    void setAllowResumeForFileDownloads(bool on) { allowResume_ = on; }
    bool allowResumeForFileDownloads() const { return allowResume_; }

  protected:
    void prepareTransfer(detail::TransferSpec& spec) const override;
    bool isDownload() const override { return true; }

  private:
    std::string destination_;
    std::string temporary_;
    bool allowResume_ = false;
};

}  // namespace platform
