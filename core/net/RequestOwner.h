#pragma once
// What a screen holds of the district requests it asked for: each one is cancelled, with its
// callbacks cleared, when the screen is destroyed, so nothing about it happens afterwards (no
// alert, no model callback, no cached rows written for a screen that has gone).
//
// The screens' callback interfaces derive from it, so a screen owns its requests by adopting
// the interface of the model it asks; the models add each request they send for it. Main
// thread only.

#include <memory>
#include <vector>

namespace platform {
class HttpRequest;
}

namespace core {

class RequestOwner {
  public:
    RequestOwner() = default;
    virtual ~RequestOwner();
    RequestOwner(const RequestOwner&) = delete;
    RequestOwner& operator=(const RequestOwner&) = delete;

    // Cancels `request` (callbacks cleared) when this owner is destroyed, unless it has ended
    // and gone by then. A null request is ignored.
    void ownRequest(const std::shared_ptr<platform::HttpRequest>& request);

  private:
    std::vector<std::weak_ptr<platform::HttpRequest>> requests_;
};

}  // namespace core
