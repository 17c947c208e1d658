#pragma once
// A URL connection: loads one request and tells its delegate about the answer as it arrives
// (the response, the body in chunks, then finish or failure), on the main thread.
//
// The connection starts at once and keeps itself alive until it has finished, failed or been
// cancelled, so its creator need not hold it. The delegate is held weakly; after cancel()
// nothing more is called. Redirects are not followed: a redirect's own answer is delivered.

#include <memory>

#include "platform/net/HttpRequest.h"
#include "platform/net/UrlConnectionDelegate.h"
#include "platform/net/UrlRequest.h"

namespace platform {

class UrlConnection final : public std::enable_shared_from_this<UrlConnection> {
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    static std::shared_ptr<UrlConnection> connectionWithRequest(
        UrlRequest request, std::weak_ptr<UrlConnectionDelegate> delegate);
    UrlConnection(Passkey, UrlRequest request, std::weak_ptr<UrlConnectionDelegate> delegate);
    ~UrlConnection();
    UrlConnection(const UrlConnection&) = delete;
    UrlConnection& operator=(const UrlConnection&) = delete;

    void cancel();
    const UrlRequest& originalRequest() const { return original_; }
    bool isLoading() const { return static_cast<bool>(self_); }

  private:
    void start();
    void end();

    UrlRequest original_;
    std::weak_ptr<UrlConnectionDelegate> delegate_;
    std::shared_ptr<HttpRequest> request_;
    std::shared_ptr<UrlConnection> self_;  // while loading
};

}  // namespace platform
