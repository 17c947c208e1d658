#pragma once
// The engine behind a web view. Two exist: the headless one in this folder (fetches documents
// with the HTTP client and draws a placeholder) and the WebKit one of the desktop host. The
// host installs its factory before the first web view is made; without one, web views are
// headless.
//
// A backend reports through its client (the web view) on the main thread, never inside a call
// the view made to it, and calls nothing once it has been destroyed.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/UrlRequest.h"
#include "platform/ui/Geometry.h"
#include "platform/web/WebNavigation.h"
#include "platform/web/WebViewError.h"

namespace platform {

class DrawingContext;
class View;
class WebView;

class WebViewBackendClient {
  public:
    virtual ~WebViewBackendClient() = default;
    // The view this backend serves.
    virtual WebView& backendWebView() = 0;
    // Asks the delegate; answers true when there is none.
    virtual bool backendShouldStartLoad(const WebNavigation& navigation) = 0;
    // A load (allowed by backendShouldStartLoad) has started; `request` becomes the view's
    // current request.
    virtual void backendDidStartLoad(const UrlRequest& request) = 0;
    // An allowed redirect: the current request's address becomes `url`.
    virtual void backendDidRedirect(const std::string& url) = 0;
    virtual void backendDidFinishLoad(const std::string& title) = 0;
    // The page's title changed (an engine may learn it after the load finished).
    virtual void backendTitleChanged(const std::string& title) = 0;
    virtual void backendDidFailLoad(const WebViewError& error) = 0;
    // Whether the view shows documents of `mimeType` itself (PDF, with a page view factory).
    virtual bool backendCanShowDocument(const std::string& mimeType) = 0;
    // A fetched document the backend does not show itself (PDF); answers whether the view took
    // it. The backend then finishes the load as usual.
    virtual bool backendShowDocument(const Bytes& data, const std::string& mimeType) = 0;
};

class WebViewBackend {
  public:
    virtual ~WebViewBackend() = default;

    // Starts a load, asking backendShouldStartLoad first; a load under way ends as cancelled.
    virtual void loadRequest(const UrlRequest& request) = 0;
    // Shows `data` as a document of `mimeType`, relative to `baseUrl` ("" for none).
    virtual void loadData(const Bytes& data, const std::string& mimeType,
                          const std::string& textEncodingName, const std::string& baseUrl) = 0;
    // Ends a load under way as cancelled; does nothing when none is.
    virtual void stopLoading() = 0;
    virtual bool isLoading() const = 0;
    // Clears what is shown (a PDF page view takes the view's place).
    virtual void clearContent() = 0;

    virtual void setScalesPageToFit(bool /*on*/) {}
    virtual void setOpaque(bool /*opaque*/) {}
    // Hides the engine's own content (while a PDF page view covers the view).
    virtual void setContentHidden(bool /*hidden*/) {}

    // The placeholder a backend without a native view draws into the web view.
    virtual void draw(DrawingContext& /*context*/, const Rect& /*bounds*/) {}
    // The view's hierarchy or geometry changed (a native view follows it).
    virtual void viewDidMoveToWindow() {}
    virtual void viewDidLayout() {}
};

using WebViewBackendFactory = std::function<std::unique_ptr<WebViewBackend>(WebViewBackendClient&)>;

}  // namespace platform
