/*
 * Cancels a destroyed owner's requests through weak pointers, so being listed here never prolongs
 * a request's life.
 */
#include "core/net/RequestOwner.h"

#include "platform/net/HttpRequest.h"

namespace core {

RequestOwner::~RequestOwner() {
    for (const std::weak_ptr<platform::HttpRequest>& weak : requests_) {
        if (std::shared_ptr<platform::HttpRequest> request = weak.lock())
            request->clearDelegatesAndCancel();
    }
}

void RequestOwner::ownRequest(const std::shared_ptr<platform::HttpRequest>& request) {
    if (!request)
        return;
    // Entries whose request has gone are swept on each addition, so they do not pile up.
    std::erase_if(requests_, [](const auto& weak) { return weak.expired(); });
    requests_.push_back(request);
}

}  // namespace core
