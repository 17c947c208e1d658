/*
 * Turns a load into a series of client callbacks, with one load under way at a time. loadRequest()
 * posts begin(), which asks the client and goes on to fetch(); from there the bytes reach
 * document() directly or, over HTTP, through answered(), while redirected() leads back to fetch().
 * A load that is not replaced or stopped ends in document() or fail(). load_ numbers the loads:
 * the client may start or stop one while it is being asked for permission, so the number noted
 * before is compared afterwards.
 */
#include "platform/web/HeadlessWebViewBackend.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/TextDrawing.h"
#include "platform/ui/View.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebDocument.h"

namespace platform {

namespace {

WebViewError errorFor(const HttpError& error) {
    WebViewErrorCode code = WebViewErrorCode::ConnectionFailed;
    switch (error.code()) {
        case HttpErrorCode::Cancelled:
            code = WebViewErrorCode::Cancelled;
            break;
        case HttpErrorCode::BadUrl:
        case HttpErrorCode::InvalidRequest:
            code = WebViewErrorCode::BadUrl;
            break;
        case HttpErrorCode::ConnectionFailed:
        case HttpErrorCode::TimedOut:
        case HttpErrorCode::SecureConnectionFailed:
        case HttpErrorCode::Truncated:
            code = WebViewErrorCode::ConnectionFailed;
            break;
        default:
            code = WebViewErrorCode::Unknown;
            break;
    }
    return {code, 0, error.localizedDescription()};
}

// Redirects with other statuses go on as a GET without a body: a POST answered with 302 becomes a
// GET, one answered with 307 stays a POST.
bool keepsMethod(int status) {
    return status == 307 || status == 308;
}

}  // namespace

HeadlessWebViewBackend::HeadlessWebViewBackend(WebViewBackendClient& client, HttpClient* http)
    : client_(client), http_(http ? http : &HttpClient::shared()) {}

// Posted work and transfer callbacks capture `this` along with a weak pointer to this flag, and do
// nothing once it is false or gone.
HeadlessWebViewBackend::~HeadlessWebViewBackend() {
    *alive_ = false;
    if (transfer_)
        transfer_->clearDelegatesAndCancel();
}

// `load` is the number the work belongs to. If load_ has moved on by the time the run loop gets
// here, the work is dropped without a word to the client.
void HeadlessWebViewBackend::later(std::uint64_t load, std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive, load, work = std::move(work)] {
        auto a = alive.lock();
        if (!a || !*a || load != load_)
            return;
        work();
    });
}

void HeadlessWebViewBackend::cancelRunning() {
    endTransfer();
    if (!loading_)
        return;
    // Cleared at once, so a second cancel before the posted report runs does not report the same
    // load twice.
    loading_ = false;
    // The cancellation is told after the current call, before anything of the next load.
    std::weak_ptr<bool> alive = alive_;
    // Unlike later(), this checks no load number: load_ has usually been raised by the time it
    // runs, and the client must still hear that the old load ended.
    RunLoop::main().post([this, alive] {
        if (auto a = alive.lock(); a && *a)
            client_.backendDidFailLoad({WebViewErrorCode::Cancelled, 0, "the load was cancelled"});
    });
}

void HeadlessWebViewBackend::endTransfer() {
    if (transfer_) {
        transfer_->clearDelegatesAndCancel();
        transfer_.reset();
    }
}

void HeadlessWebViewBackend::loadRequest(const UrlRequest& request) {
    cancelRunning();
    // A new number makes work posted for earlier loads stale. With two calls in a row the first
    // never reaches begin(), and as loading_ was not yet set, no cancellation is told for it.
    std::uint64_t load = ++load_;
    later(load, [this, request] { begin(request); });
}

void HeadlessWebViewBackend::loadData(const Bytes& data, const std::string& mimeType,
                                      const std::string& /*textEncodingName*/,
                                      const std::string& baseUrl) {
    cancelRunning();
    std::uint64_t load = ++load_;
    later(load, [this, data, mimeType, baseUrl, load] {
        // The base address only names the page, for the client and the placeholder; the content is
        // `data` and nothing is fetched.
        UrlRequest request = UrlRequest::requestWithUrl(baseUrl.empty() ? "about:blank" : baseUrl);
        if (!client_.backendShouldStartLoad({request, WebViewNavigationType::Other, true, false}))
            return;
        if (load != load_)
            return;
        loading_ = true;
        current_ = request;
        client_.backendDidStartLoad(request);
        if (load == load_ && loading_)
            document(request.url, data, mimeType);
    });
}

void HeadlessWebViewBackend::stopLoading() {
    // Raised although no load follows, so that a begin() still waiting in the run loop is dropped.
    ++load_;
    cancelRunning();
}

void HeadlessWebViewBackend::clearContent() {
    shownTitle_.clear();
    shownUrl_.clear();
}

void HeadlessWebViewBackend::begin(const UrlRequest& request) {
    std::uint64_t load = load_;
    if (!client_.backendShouldStartLoad({request, WebViewNavigationType::Other, true, false}))
        return;
    if (load != load_)
        return;  // the delegate started another load meanwhile
    loading_ = true;
    redirects_ = 0;
    current_ = request;
    client_.backendDidStartLoad(request);
    if (load == load_ && loading_)
        fetch(request);
}

void HeadlessWebViewBackend::fetch(const UrlRequest& request) {
    std::string scheme = urlScheme(request.url);
    if (scheme == "about") {
        document(request.url, {}, "text/html");
        return;
    }
    if (scheme == "file") {
        auto path = filePathOfUrl(request.url);
        if (!path) {
            fail({WebViewErrorCode::BadUrl, 0, "the file address does not read"});
            return;
        }
        fetchFile(request, *path);
        return;
    }
    if (scheme != "http" && scheme != "https") {
        fail({WebViewErrorCode::BadUrl, 0, "only http, https and file addresses load"});
        return;
    }
    auto http = HttpRequest::requestWithUrl(request.url);
    http->setRequestMethod(request.httpMethod);
    for (const auto& field : request.headers.fields())
        http->addRequestHeader(field.first, field.second);
    if (!request.httpBody.empty())
        http->setPostBody(request.httpBody);
    http->setTimeOutSeconds(request.timeoutInterval);
    // Redirects are reported instead of followed, so that redirected() can ask the client before
    // each hop.
    http->setRedirectPolicy(RedirectPolicy::Report);
    std::weak_ptr<bool> alive = alive_;
    auto guard = [this, alive](auto step) {
        // Also compares the request with transfer_, so a late callback from a transfer already
        // ended or replaced cannot touch the current load.
        return [this, alive, step](HttpRequest& r, auto&&... args) {
            if (auto a = alive.lock(); a && *a && transfer_.get() == &r)
                (this->*step)(r, args...);
        };
    };
    http->onRedirect = guard(&HeadlessWebViewBackend::redirected);
    http->onFinished = guard(&HeadlessWebViewBackend::answered);
    http->onFailed = [this, alive](HttpRequest& r) {
        if (auto a = alive.lock(); !a || !*a || transfer_.get() != &r)
            return;
        int status = r.responseStatusCode();
        if (status >= 300 && status < 400 && !r.responseHeader("Location").empty()) {
            // The client refuses to go to an address of another scheme itself; the delegate
            // still hears of the redirect (an app's own scheme carrying an answer).
            redirected(r, "");
            return;
        }
        fail(r.error() ? errorFor(*r.error()) : WebViewError{});
    };
    // Set before the start, because the callbacks ignore a request that is not transfer_.
    transfer_ = http;
    http->startAsynchronous(*http_);
}

void HeadlessWebViewBackend::fetchFile(const UrlRequest& request, const std::string& path) {
    auto text = readFile(path);
    if (!text) {
        fail({WebViewErrorCode::FileNotFound, 0, "the file does not read"});
        return;
    }
    document(request.url, Bytes(text->begin(), text->end()), mimeTypeForPath(path));
}

void HeadlessWebViewBackend::redirected(HttpRequest& http, const std::string& reported) {
    std::string location = http.responseHeader("Location");
    // A relative Location is resolved against current_, the address of the latest hop and not of
    // the first request. The reported address serves only when the header is empty.
    auto target = resolveRedirect(current_.url, location.empty() ? reported : location);
    endTransfer();
    if (!target) {
        fail({WebViewErrorCode::BadUrl, 0, "the redirect address does not read"});
        return;
    }
    // Counted before the test: with a limit of 20, the twentieth redirect is still followed and
    // the twenty-first fails the load.
    if (++redirects_ > kMaxRedirects) {
        fail({WebViewErrorCode::Unknown, 0, "too many redirects"});
        return;
    }
    UrlRequest next = current_;
    next.url = *target;
    if (!keepsMethod(http.responseStatusCode())) {
        next.httpMethod = "GET";
        next.httpBody.clear();
    }
    std::uint64_t load = load_;
    bool allowed = client_.backendShouldStartLoad({next, WebViewNavigationType::Other, true, true});
    if (load != load_)
        return;
    if (!allowed) {
        fail({WebViewErrorCode::FrameLoadInterrupted, 0, "the redirect was refused"});
        return;
    }
    current_ = next;
    client_.backendDidRedirect(next.url);
    fetch(next);
}

void HeadlessWebViewBackend::answered(HttpRequest& http) {
    // Status, body and type are read out before endTransfer() cancels the request and lets go of
    // it.
    int status = http.responseStatusCode();
    Bytes body = http.responseData();
    std::string type = http.responseHeader("Content-Type");
    endTransfer();
    if (status >= 400) {
        // With the title cleared and the address kept, draw() shows the failed address alone.
        shownTitle_.clear();
        shownUrl_ = current_.url;
        fail({WebViewErrorCode::HttpStatus, status,
              "the server answered with status " + std::to_string(status)});
        return;
    }
    document(current_.url, body, type);
}

void HeadlessWebViewBackend::document(const std::string& url, const Bytes& body,
                                      const std::string& mimeType) {
    std::uint64_t load = load_;
    std::string title;
    // A PDF the client takes over leaves the placeholder empty. If the client declines, the PDF is
    // treated like other content and the placeholder shows its address.
    if (isPdfDocument(body, mimeType) && client_.backendShowDocument(body, mimeType)) {
        clearContent();
    } else {
        std::string type = essentialMimeType(mimeType);
        // Content without a type is read as HTML; for other types the title stays empty.
        if (type.empty() || type == "text/html" || type == "application/xhtml+xml")
            title = htmlTitle(std::string(body.begin(), body.end()));
        shownTitle_ = title;
        shownUrl_ = url;
    }
    if (load != load_)
        return;
    // Cleared before the client is told, so a load started from that callback does not count this
    // one as running and report it cancelled. fail() keeps the same order.
    loading_ = false;
    client_.backendDidFinishLoad(title);
}

void HeadlessWebViewBackend::fail(WebViewError error) {
    endTransfer();
    loading_ = false;
    client_.backendDidFailLoad(error);
}

void HeadlessWebViewBackend::draw(DrawingContext& context, const Rect& bounds) {
    if (shownTitle_.empty() && shownUrl_.empty())
        return;
    Rect area = bounds.insetBy(8, 8);
    TextStyle titleStyle;
    titleStyle.font = Font::boldSystemFontOfSize(15);
    titleStyle.numberOfLines = 2;
    titleStyle.verticalPosition = VerticalTextPosition::Top;
    titleStyle.lineBreakMode = LineBreakMode::WordWrap;
    Size drawn{0, 0};
    if (!shownTitle_.empty())
        drawn = drawText(context.native(), shownTitle_, area, titleStyle);
    TextStyle urlStyle;
    urlStyle.font = Font::systemFontOfSize(11);
    urlStyle.color = Color::gray();
    urlStyle.numberOfLines = 3;
    urlStyle.verticalPosition = VerticalTextPosition::Top;
    urlStyle.lineBreakMode = LineBreakMode::CharacterWrap;
    Rect urlArea = area;
    // The address goes 4 points below the drawn title. In bounds 100 high the inset leaves 84; a
    // title 36 high shifts the address by 40 and leaves it 44. Without a title it starts at the
    // top.
    double shift = drawn.height > 0 ? drawn.height + 4 : 0;
    urlArea.origin.y += shift;
    urlArea.size.height -= shift;
    if (urlArea.size.height > 0)
        drawText(context.native(), shownUrl_, urlArea, urlStyle);
}

}  // namespace platform
