/*
 * Sends each load down one of two paths: PDF data recognised here is shown by a view from the
 * document factory, and other loads go to the backend. Both paths report through the same backend
 * callbacks, which update the request and title before the delegate hears of them. The counter
 * documentLoad_ ties them together: a new load or a stop raises it, which makes a PDF load still
 * waiting in the run loop stale. At most one document view exists at a time, and the engine's
 * content is hidden while it is up.
 */
#include "platform/web/WebView.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebDocument.h"

namespace platform {

namespace {

WebViewBackendFactory& backendFactory() {
    // Built on the first call, so a factory can be installed during static initialisation of
    // another source file.
    static WebViewBackendFactory factory;
    return factory;
}

DocumentViewFactory& documentFactory() {
    static DocumentViewFactory factory;
    return factory;
}

std::unique_ptr<WebViewBackend> makeBackend(WebViewBackendClient& client) {
    if (auto& factory = backendFactory()) {
        // A factory may answer null; the headless backend then steps in, so a constructed view has
        // a backend in either case.
        if (auto backend = factory(client))
            return backend;
    }
    return std::make_unique<HeadlessWebViewBackend>(client);
}

}  // namespace

WebView::WebView() : WebView(Rect{}) {}

// Members declared after backend_ are not constructed yet when the factory receives this view as
// its client. A factory may keep the reference but must not call through it.
WebView::WebView(const Rect& frame) : View(frame), backend_(makeBackend(*this)) {}

WebView::~WebView() {
    // The backend goes first, so nothing it still has under way can reach this view.
    backend_.reset();
}

void WebView::setBackendFactory(WebViewBackendFactory factory) {
    backendFactory() = std::move(factory);
}

void WebView::setDocumentViewFactory(DocumentViewFactory factory) {
    documentFactory() = std::move(factory);
}

std::shared_ptr<View> WebView::keepAlive() {
    // Null when no shared_ptr owns the view; the callbacks then run without this protection.
    return weak_from_this().lock();
}

void WebView::loadRequest(const UrlRequest& request) {
    if (request.url.empty())
        return;  // a text that formed no URL: nothing loads and nothing is told
    if (documentFactory()) {
        if (auto path = filePathOfUrl(request.url)) {
            auto text = readFile(*path);
            // An unreadable file gives empty bytes, which are not a PDF, so the request falls
            // through to the backend.
            Bytes data = text ? Bytes(text->begin(), text->end()) : Bytes();
            if (looksLikePdf(data)) {
                backend_->stopLoading();
                loadDocument(data, request);
                return;
            }
        }
    }
    // Raised even though the backend does the work: a PDF load posted earlier must not start over
    // this one.
    ++documentLoad_;
    backend_->loadRequest(request);
}

void WebView::loadData(const Bytes& data, const std::string& mimeType,
                       const std::string& textEncodingName, const std::string& baseUrl) {
    if (documentFactory() && isPdfDocument(data, mimeType)) {
        backend_->stopLoading();
        loadDocument(data, UrlRequest::requestWithUrl(baseUrl.empty() ? "about:blank" : baseUrl));
        return;
    }
    ++documentLoad_;
    backend_->loadData(data, mimeType, textEncodingName, baseUrl);
}

void WebView::loadDocument(const Bytes& pdf, const UrlRequest& request) {
    // Stamps this load with its own number. If the counter was 4, this load is 5; a stop before
    // the post runs makes it 6, and the post returns without telling anyone.
    std::uint64_t load = ++documentLoad_;
    std::weak_ptr<View> weak = weak_from_this();
    // Posted rather than run at once, so the delegate is not called inside the caller's load call.
    // The weak pointer lets the view go away while the post waits.
    RunLoop::main().post([weak, load, pdf, request] {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || self->documentLoad_ != load)
            return;
        WebNavigation navigation{request, WebViewNavigationType::Other, true, false};
        // The delegate may start or stop a load while it is being asked, so the number is compared
        // again after its answer. A refusal ends here with no start and no failure reported.
        if (!self->backendShouldStartLoad(navigation) || self->documentLoad_ != load)
            return;
        // Set before the start is reported, so backendDidStartLoad leaves the old page in place
        // until showDocument replaces it.
        self->documentLoading_ = true;
        self->backendDidStartLoad(request);
        if (self->documentLoad_ != load)
            return;
        self->documentLoading_ = false;
        if (self->showDocument(pdf)) {
            self->backendDidFinishLoad("");
        } else {
            self->backendDidFailLoad(
                {WebViewErrorCode::Unknown, 0, "the PDF document does not read"});
        }
    });
}

void WebView::stopLoading() {
    ++documentLoad_;  // a PDF load not begun yet is dropped
    backend_->stopLoading();
}

void WebView::describe(Dictionary& into) const {
    View::describe(into);
    into.set("url", request_.url);
    if (!title_.empty())
        into.set("title", title_);
}

bool WebView::isLoading() const {
    return documentLoading_ || backend_->isLoading();
}

void WebView::setScalesPageToFit(bool on) {
    scalesPageToFit_ = on;
    backend_->setScalesPageToFit(on);
}

void WebView::setOpaque(bool opaque) {
    View::setOpaque(opaque);
    backend_->setOpaque(opaque);
    setNeedsDisplay();
}

void WebView::drawRect(DrawingContext& context, const Rect& rect) {
    View::drawRect(context, rect);
    // The document view covers the bounds, so the backend's placeholder is drawn only without one.
    if (!documentView_)
        backend_->draw(context, bounds());
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    if (documentView_)
        documentView_->setFrame(bounds());
    backend_->viewDidLayout();
}

void WebView::didMoveToWindow() {
    View::didMoveToWindow();
    backend_->viewDidMoveToWindow();
}

bool WebView::backendShouldStartLoad(const WebNavigation& navigation) {
    auto keep = keepAlive();
    if (auto d = delegate())
        return d->webViewShouldStartLoadWithRequest(*this, navigation);
    return true;
}

void WebView::backendDidStartLoad(const UrlRequest& request) {
    auto keep = keepAlive();
    request_ = request;
    // An engine load takes the view back from a PDF page, which also unhides the engine's content.
    if (!documentLoading_)
        removeDocumentView();
    if (auto d = delegate())
        d->webViewDidStartLoad(*this);
}

void WebView::backendDidRedirect(const std::string& url) {
    request_.url = url;
}

void WebView::backendDidFinishLoad(const std::string& title) {
    auto keep = keepAlive();
    title_ = title;
    setNeedsDisplay();
    if (auto d = delegate())
        d->webViewDidFinishLoad(*this);
}

void WebView::backendTitleChanged(const std::string& title) {
    title_ = title;
    setNeedsDisplay();
}

void WebView::backendDidFailLoad(const WebViewError& error) {
    auto keep = keepAlive();
    setNeedsDisplay();
    if (auto d = delegate())
        d->webViewDidFailLoadWithError(*this, error);
}

bool WebView::backendCanShowDocument(const std::string& mimeType) {
    return documentFactory() && isPdfMimeType(mimeType);
}

bool WebView::backendShowDocument(const Bytes& data, const std::string& mimeType) {
    // Looks at the bytes too, so a PDF sent under another type is accepted here although
    // backendCanShowDocument, which sees only the type, answers false for it.
    if (!documentFactory() || !isPdfDocument(data, mimeType))
        return false;
    return showDocument(data);
}

bool WebView::showDocument(const Bytes& pdf) {
    // Comes before the factory call, so when the bytes do not read, the previous page is gone and
    // the engine's content is visible again.
    removeDocumentView();
    auto view = documentFactory() ? documentFactory()(pdf) : nullptr;
    if (!view)
        return false;
    backend_->clearContent();
    // Must follow removeDocumentView, which unhides the content when it takes a page away.
    backend_->setContentHidden(true);
    documentView_ = view;
    documentView_->setFrame(bounds());
    documentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                       AutoresizingMask::FlexibleHeight);
    // Below the subviews the screen added, which stay on top.
    insertSubview(documentView_, 0);
    setNeedsDisplay();
    return true;
}

void WebView::removeDocumentView() {
    if (!documentView_)
        return;
    documentView_->removeFromSuperview();
    documentView_.reset();
    backend_->setContentHidden(false);
}

}  // namespace platform
