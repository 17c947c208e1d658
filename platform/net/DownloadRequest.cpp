/*
 * Adds the file paths and the resume choice to the settings that HttpRequest prepares for a
 * transfer.
 */
#include "platform/net/DownloadRequest.h"

#include "platform/net/detail/TransferSpec.h"

namespace platform {

std::shared_ptr<DownloadRequest> DownloadRequest::requestWithUrl(std::string url) {
    return std::make_shared<DownloadRequest>(Passkey{}, std::move(url));
}

DownloadRequest::DownloadRequest(Passkey key, std::string url) : HttpRequest(key, std::move(url)) {}

std::string DownloadRequest::temporaryFileDownloadPath() const {
    // With neither path set the result stays empty instead of a bare ".download"; a destination of
    // "/tmp/a.zip" alone gives "/tmp/a.zip.download".
    if (!temporary_.empty() || destination_.empty())
        return temporary_;
    return destination_ + ".download";
}

void DownloadRequest::prepareTransfer(detail::TransferSpec& spec) const {
    HttpRequest::prepareTransfer(spec);
    spec.download = detail::DownloadSpec{destination_, temporaryFileDownloadPath(), allowResume_};
}

}  // namespace platform
