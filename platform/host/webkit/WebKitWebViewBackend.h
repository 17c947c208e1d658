#pragma once
// The web view engine of the GTK window: a WebKitWebView (WebKitGTK 6.0) that fills a native
// content child of the web view (kind "web", NativeWidgets.h), made on the first load.
//
// Mapping: every navigation policy decision (the first load, links, forms, redirects) asks the
// delegate with the request's whole address, fragment included, and uses or ignores the
// navigation by its answer; load-changed "started" and "finished" become did-start and
// did-finish, load-failed becomes did-fail (a cancelled load as Cancelled). A refused redirect
// ends the load with FrameLoadInterrupted. The main document answered with a status of 400 or
// above fails the load after it shows, as the headless engine does. Main thread only.
//
// Built into the module district-webkit.so only (platform/host/WebKitEngine.h): the program
// itself does not link WebKit.

#include <memory>
#include <string>

#include "platform/web/WebViewBackend.h"

typedef struct _WebKitWebView WebKitWebView;

namespace platform {

class HttpRequest;
class NativeContentView;

class WebKitWebViewBackend final : public WebViewBackend {
  public:
    explicit WebKitWebViewBackend(WebViewBackendClient& client);
    ~WebKitWebViewBackend() override;

    void loadRequest(const UrlRequest& request) override;
    void loadData(const Bytes& data, const std::string& mimeType,
                  const std::string& textEncodingName, const std::string& baseUrl) override;
    void stopLoading() override;
    bool isLoading() const override { return started_ || documentFetch_ != nullptr; }
    void clearContent() override {}
    void setScalesPageToFit(bool on) override;
    void setOpaque(bool opaque) override;
    void setContentHidden(bool hidden) override;
    void viewDidLayout() override;

    // The engine's page, or null before the first load or without native content.
    WebKitWebView* page() const { return page_; }

    // Signal handlers (GLib callbacks).
    bool decidePolicy(void* decision, int type);
    void loadChanged(int event);
    void loadFailed(const void* error);
    void titleChanged(const std::string& title);

  private:
    bool ensurePage();
    void finishLoad();
    void fitPageToWidth();
    // A PDF answer is fetched again and shown by the web view's page view instead of WebKit.
    void fetchDocument(const std::string& url, const std::string& mimeType);
    void documentFetched(HttpRequest& request, const std::string& mimeType);
    void cancelDocumentFetch();

    WebViewBackendClient& client_;
    std::shared_ptr<NativeContentView> content_;
    WebKitWebView* page_ = nullptr;  // a reference of our own
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<HttpRequest> documentFetch_;
    bool started_ = false;
    // The current load already ended (a refused redirect): WebKit's own end is not told.
    bool swallowEnd_ = false;
    int mainStatus_ = 0;
    bool scalesPageToFit_ = false;
    bool opaque_ = true;
    bool hidden_ = false;
};

}  // namespace platform
