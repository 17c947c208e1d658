#pragma once
// The one pending picture load of a remote image view or button (UrlImageView,
// UrlImageButton), through the shared image loader (SharedImageLoader.h).
//
// A slot holds at most one load: a new load cancels the earlier one first, so a view given a
// new URL never shows an older picture that arrives late, and only the answer for the URL
// asked last counts. The slot cancels its load when it goes, so the loader never answers a
// receiver that has gone. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/widgets/RemoteImageReceiver.h"

namespace core {

class RemoteImageSlot final {
  public:
    // `owner` is the receiver whose loads this slot holds; the slot is one of its members.
    explicit RemoteImageSlot(const platform::RemoteImageReceiver& owner) : owner_(&owner) {}
    ~RemoteImageSlot();
    RemoteImageSlot(const RemoteImageSlot&) = delete;
    RemoteImageSlot& operator=(const RemoteImageSlot&) = delete;

    // Cancels the pending load, then asks the loader for `url` on behalf of `receiver` (the
    // owner, shared-owned; null when it is not, which loads nothing). Nothing is asked without
    // a URL. A picture the loader holds in memory is answered before this returns.
    void load(const std::optional<std::string>& url,
              const std::shared_ptr<platform::RemoteImageReceiver>& receiver);
    void cancel();
    // Whether an answer for `url` is the one pending; that load then ends.
    bool takeAnswer(const std::string& url);

    const std::optional<std::string>& pendingUrl() const { return pendingUrl_; }

    // The answered picture, named after its address when it has no name (for view-tree dumps).
    static platform::ImagePtr labelled(const platform::ImagePtr& image, const std::string& url);

  private:
    const platform::RemoteImageReceiver* owner_;
    std::optional<std::string> pendingUrl_;
};

}  // namespace core
