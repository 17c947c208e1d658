/*
 * Keeps one picture load per owner and tells its answer from stale ones by the pending URL. load
 * sets that URL, and takeAnswer or cancel clears it.
 */
#include "core/ui/widgets/RemoteImageSlot.h"

#include "core/ui/widgets/SharedImageLoader.h"

namespace core {

RemoteImageSlot::~RemoteImageSlot() {
    cancel();
}

void RemoteImageSlot::load(const std::optional<std::string>& url,
                           const std::shared_ptr<platform::RemoteImageReceiver>& receiver) {
    cancel();
    if (!url || url->empty() || !receiver)
        return;
    // Set before the loader is asked, or takeAnswer would turn down an answer given inside
    // loadImage.
    pendingUrl_ = *url;
    // A picture in the loader's memory (or a URL it gives up on at once) is answered inside.
    sharedImageLoader().loadImage(*url, receiver);
}

void RemoteImageSlot::cancel() {
    // Without a pending load the loader is left alone.
    if (!pendingUrl_)
        return;
    pendingUrl_.reset();
    sharedImageLoader().cancelLoads(owner_);
}

bool RemoteImageSlot::takeAnswer(const std::string& url) {
    if (!pendingUrl_ || *pendingUrl_ != url)
        return false;
    pendingUrl_.reset();
    return true;
}

platform::ImagePtr RemoteImageSlot::labelled(const platform::ImagePtr& image,
                                             const std::string& url) {
    return image && image->sourceName().empty() ? image->withSourceName(url) : image;
}

}  // namespace core
