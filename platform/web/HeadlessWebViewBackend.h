#pragma once
// The web view engine of tests and scripted runs: it fetches the document with the HTTP client,
// follows redirects itself (asking the delegate before each hop), reports the load and draws
// the page's title and address as a placeholder. It runs no scripts and loads no subresources.
//
// Addresses: http and https through the client, "file:" from the disk, "about:blank" as an
// empty page; anything else fails as a bad address. An answer of 400 or above fails the load
// (the placeholder still shows the address). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/web/WebViewBackend.h"

namespace platform {

class HttpClient;
class HttpRequest;

class HeadlessWebViewBackend final : public WebViewBackend {
  public:
    // Redirects followed in one load before it fails.
    static constexpr int kMaxRedirects = 20;

    // `http` null: the shared client.
    explicit HeadlessWebViewBackend(WebViewBackendClient& client, HttpClient* http = nullptr);
    ~HeadlessWebViewBackend() override;

    void loadRequest(const UrlRequest& request) override;
    void loadData(const Bytes& data, const std::string& mimeType,
                  const std::string& textEncodingName, const std::string& baseUrl) override;
    void stopLoading() override;
    bool isLoading() const override { return loading_; }
    void clearContent() override;
    void draw(DrawingContext& context, const Rect& bounds) override;

    // What the placeholder shows.
    const std::string& shownTitle() const { return shownTitle_; }
    const std::string& shownUrl() const { return shownUrl_; }

  private:
    // Posts `work` to run later unless the backend has gone or another load began meanwhile.
    void later(std::uint64_t load, std::function<void()> work);
    void begin(const UrlRequest& request);
    void fetch(const UrlRequest& request);
    void fetchFile(const UrlRequest& request, const std::string& path);
    void redirected(HttpRequest& http, const std::string& reported);
    void answered(HttpRequest& http);
    void document(const std::string& url, const Bytes& body, const std::string& mimeType);
    void fail(WebViewError error);
    void endTransfer();
    void cancelRunning();

    WebViewBackendClient& client_;
    HttpClient* http_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t load_ = 0;
    bool loading_ = false;
    int redirects_ = 0;
    UrlRequest current_;
    std::shared_ptr<HttpRequest> transfer_;
    std::string shownTitle_;
    std::string shownUrl_;
};

}  // namespace platform
