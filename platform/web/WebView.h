#pragma once
// A view that shows a web page, as the phone platform's web view.
//
// Design. The view forwards every load to its backend (WebViewBackend.h): the headless one
// unless the host installed another with setBackendFactory before the view was made. The
// backend asks the delegate before each navigation, redirects included, and reports the start
// and the end of each load; the view keeps the current request and hands the delegate each
// report. The delegate is held weakly: once it has gone nothing is called. Each load that
// starts ends with one finish or one failure; stopping a load, or starting another over it,
// ends it as cancelled.
//
// PDF documents (data given with a PDF type or starting with "%PDF-", a file address of such a
// file, or a fetched document the server calls a PDF) are not given to the engine: a page view
// made by the installed document view factory fills the view instead. Subviews added to the
// web view stay above the page. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/UrlRequest.h"
#include "platform/ui/View.h"
#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {

// Makes the view that shows a PDF document's pages; null when the bytes are not a readable
// PDF.
using DocumentViewFactory = std::function<std::shared_ptr<View>(const Bytes& pdf)>;

class WebView : public View, private WebViewBackendClient {
  public:
    WebView();
    explicit WebView(const Rect& frame);
    ~WebView() override;

    // The engine web views made from now on use; an empty factory restores the headless one.
    static void setBackendFactory(WebViewBackendFactory factory);
    // The maker of PDF page views; without one, PDF documents go to the engine.
    static void setDocumentViewFactory(DocumentViewFactory factory);

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // A request without an address (a text that formed no URL) loads nothing and tells nothing.
    void loadRequest(const UrlRequest& request);
    // `baseUrl` "" for none. A `textEncodingName` other than UTF-8 is passed to the engine.
    void loadData(const Bytes& data, const std::string& mimeType,
                  const std::string& textEncodingName, const std::string& baseUrl);
    void stopLoading();
    bool isLoading() const;

    // The request of the current (or last) load, with the address it was redirected to; an
    // empty address before the first load starts.
    const UrlRequest& request() const { return request_; }
    // The title of the last finished page ("" when it had none).
    const std::string& pageTitle() const { return title_; }
    // The page view showing a PDF document, or null.
    const std::shared_ptr<View>& documentView() const { return documentView_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool on);
    // Also tells the engine: a non-opaque page has a transparent background.
    void setOpaque(bool opaque);

    WebViewBackend& backend() { return *backend_; }

    // Adds "url": the current request's address.
    void describe(Dictionary& into) const override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

  private:
    WebView& backendWebView() override { return *this; }
    bool backendShouldStartLoad(const WebNavigation& navigation) override;
    void backendDidStartLoad(const UrlRequest& request) override;
    void backendDidRedirect(const std::string& url) override;
    void backendDidFinishLoad(const std::string& title) override;
    void backendTitleChanged(const std::string& title) override;
    void backendDidFailLoad(const WebViewError& error) override;
    bool backendCanShowDocument(const std::string& mimeType) override;
    bool backendShowDocument(const Bytes& data, const std::string& mimeType) override;

    bool showDocument(const Bytes& pdf);
    void removeDocumentView();
    void loadDocument(const Bytes& pdf, const UrlRequest& request);
    // Keeps the view alive while a delegate call runs (the delegate may release it).
    std::shared_ptr<View> keepAlive();

    std::weak_ptr<WebViewDelegate> delegate_;
    std::unique_ptr<WebViewBackend> backend_;
    UrlRequest request_;
    std::string title_;
    std::shared_ptr<View> documentView_;
    bool scalesPageToFit_ = false;
    // A PDF load of this view (not the backend's): its generation, to drop stale posts.
    std::uint64_t documentLoad_ = 0;
    bool documentLoading_ = false;
};

}  // namespace platform
