/*
 * Shows a web view's pages in a WebKit widget and turns WebKit's signals into the client's start,
 * redirect, finish and failure calls. The widget is made by the first load. started_ is true while
 * a load told as started still owes its end; swallowEnd_ marks an end of WebKit's that the client
 * must not hear, because it was told already or a document fetch will tell it. A document the
 * client can show itself is fetched apart from WebKit and ends that same load.
 */
#include "platform/host/webkit/WebKitWebViewBackend.h"

#include <webkit/webkit.h>

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/host/NativeWidgets.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/NativeContentView.h"
#include "platform/web/WebView.h"

namespace platform {

namespace {

constexpr const char* kNativeKind = "web";

WebViewNavigationType navigationTypeOf(WebKitNavigationType type) {
    switch (type) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
            return WebViewNavigationType::LinkClicked;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
            return WebViewNavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
            return WebViewNavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD:
            return WebViewNavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
            return WebViewNavigationType::FormResubmitted;
        default:
            return WebViewNavigationType::Other;
    }
}

// The narrow cases come before the domain checks: a cancelled load is a network error too and
// would otherwise be told as ConnectionFailed. A null error gives Unknown with an empty message.
WebViewError errorOf(const GError* error) {
    WebViewError out{WebViewErrorCode::Unknown, 0, error && error->message ? error->message : ""};
    if (!error)
        return out;
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
        out.code = WebViewErrorCode::Cancelled;
    } else if (g_error_matches(error, WEBKIT_POLICY_ERROR,
                               WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        out.code = WebViewErrorCode::FrameLoadInterrupted;
    } else if (error->domain == WEBKIT_NETWORK_ERROR) {
        out.code =
            g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST)
                ? WebViewErrorCode::FileNotFound
                : WebViewErrorCode::ConnectionFailed;
    } else if (error->domain == G_IO_ERROR || error->domain == G_RESOLVER_ERROR) {
        out.code = WebViewErrorCode::ConnectionFailed;
    }
    return out;
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
    return static_cast<WebKitWebViewBackend*>(data)->decidePolicy(decision, type) ? TRUE : FALSE;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    static_cast<WebKitWebViewBackend*>(data)->loadChanged(event);
}

void onTitleChanged(WebKitWebView* page, GParamSpec*, gpointer data) {
    const char* title = webkit_web_view_get_title(page);
    static_cast<WebKitWebViewBackend*>(data)->titleChanged(title ? title : "");
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    static_cast<WebKitWebViewBackend*>(data)->loadFailed(error);
    return FALSE;  // WebKit shows its own error page
}

}  // namespace

WebKitWebViewBackend::WebKitWebViewBackend(WebViewBackendClient& client) : client_(client) {}

// alive_ goes false first, so a posted notice or fetch callback that still comes does nothing. The
// signals are disconnected before the load is stopped, since stopping can emit load-failed into an
// object being torn down. The unref gives back the reference ensurePage() took.
WebKitWebViewBackend::~WebKitWebViewBackend() {
    *alive_ = false;
    if (documentFetch_)
        documentFetch_->clearDelegatesAndCancel();
    if (page_) {
        g_signal_handlers_disconnect_by_data(page_, this);
        webkit_web_view_stop_loading(page_);
        g_object_unref(page_);
    }
    if (content_) {
        content_->detachNativeContent();
        content_->removeFromSuperview();
    }
}

// Makes the content view, its widget and the signal connections once, and answers whether there is
// a page to load into. When attaching fails the content view stays in place, so the next load
// tries again without adding a second one.
bool WebKitWebViewBackend::ensurePage() {
    if (page_)
        return true;
    WebView& view = client_.backendWebView();
    if (!content_) {
        content_ = std::make_shared<NativeContentView>(kNativeKind, view.bounds());
        content_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                      AutoresizingMask::FlexibleHeight);
        // setContentHidden() may have been called before the view existed; its value is applied
        // now.
        content_->setHidden(hidden_);
        // Beneath everything the screen adds to the web view.
        view.insertSubview(content_, 0);
    }
    if (!content_->attachNativeContent())
        return false;
    GtkWidget* widget = nativeWidgetFor(*content_);
    if (!widget || !WEBKIT_IS_WEB_VIEW(widget))
        return false;
    // The backend holds a reference of its own, so page_ stays valid even if the content view lets
    // the widget go.
    page_ = WEBKIT_WEB_VIEW(g_object_ref(widget));
    g_signal_connect(page_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(page_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(page_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(page_, "notify::title", G_CALLBACK(onTitleChanged), this);
    setOpaque(view.isOpaque());
    return true;
}

void WebKitWebViewBackend::loadRequest(const UrlRequest& request) {
    if (!ensurePage())
        return;
    WebKitURIRequest* uri = webkit_uri_request_new(request.url.c_str());
    if (!request.headers.empty()) {
        // WebKit gives no headers object for a URL that is not HTTP, hence the null check below.
        SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uri);
        for (const auto& [name, value] : request.headers.fields()) {
            if (headers)
                soup_message_headers_replace(headers, name.c_str(), value.c_str());
        }
    }
    webkit_web_view_load_request(page_, uri);
    g_object_unref(uri);
}

void WebKitWebViewBackend::loadData(const Bytes& data, const std::string& mimeType,
                                    const std::string& textEncodingName,
                                    const std::string& baseUrl) {
    if (!ensurePage())
        return;
    // g_bytes_new() copies, so the caller's data need not outlive the load.
    GBytes* bytes = g_bytes_new(data.data(), data.size());
    webkit_web_view_load_bytes(page_, bytes, mimeType.empty() ? nullptr : mimeType.c_str(),
                               textEncodingName.empty() ? nullptr : textEncodingName.c_str(),
                               baseUrl.empty() ? nullptr : baseUrl.c_str());
    g_bytes_unref(bytes);
}

// A document fetch is cancelled here and its end posted to the run loop, so the client is not
// called back from inside its own call; the weak alive_ drops the notice if the backend is gone by
// then. A load of WebKit's own ends through the load-failed signal instead.
void WebKitWebViewBackend::stopLoading() {
    if (documentFetch_) {
        cancelDocumentFetch();
        std::weak_ptr<bool> alive = alive_;
        RunLoop::main().post([this, alive] {
            if (auto a = alive.lock(); a && *a)
                client_.backendDidFailLoad(
                    {WebViewErrorCode::Cancelled, 0, "the load was cancelled"});
        });
    }
    if (page_)
        webkit_web_view_stop_loading(page_);
}

// Ends the fetch without a word to the client, which is left to the caller. The delegates are
// cleared so that no callback follows.
void WebKitWebViewBackend::cancelDocumentFetch() {
    if (!documentFetch_)
        return;
    documentFetch_->clearDelegatesAndCancel();
    documentFetch_.reset();
    started_ = false;
}

void WebKitWebViewBackend::fetchDocument(const std::string& url, const std::string& mimeType) {
    auto request = HttpRequest::requestWithUrl(url);
    request->setRedirectPolicy(RedirectPolicy::Follow);
    std::weak_ptr<bool> alive = alive_;
    // The finished request is compared with documentFetch_, so the answer of a fetch since
    // replaced or cancelled is dropped. alive_ is asked first, before any member is read.
    request->onFinished = [this, alive, mimeType](HttpRequest& r) {
        if (auto a = alive.lock(); a && *a && documentFetch_.get() == &r)
            documentFetched(r, mimeType);
    };
    request->onFailed = [this, alive](HttpRequest& r) {
        if (auto a = alive.lock(); !a || !*a || documentFetch_.get() != &r)
            return;
        // Keeps the request alive while its error is read: the member may hold the last reference.
        auto keep = documentFetch_;
        documentFetch_.reset();
        started_ = false;
        client_.backendDidFailLoad({WebViewErrorCode::ConnectionFailed, 0,
                                    r.error() ? r.error()->localizedDescription() : ""});
    };
    // Stored before the start, since the callbacks compare themselves with it.
    documentFetch_ = request;
    request->startAsynchronous();
}

// Tells the client how the fetched load ended. The member and started_ are cleared first, so a
// load the client starts from the callback finds no fetch to cancel. A 404 is told as HttpStatus
// and its body is not shown; a document the client shows finishes with an empty title.
void WebKitWebViewBackend::documentFetched(HttpRequest& request, const std::string& mimeType) {
    auto keep = documentFetch_;
    documentFetch_.reset();
    started_ = false;
    int status = request.responseStatusCode();
    if (status >= 400) {
        client_.backendDidFailLoad({WebViewErrorCode::HttpStatus, status,
                                    "the server answered with status " + std::to_string(status)});
    } else if (client_.backendShowDocument(request.responseData(), mimeType)) {
        client_.backendDidFinishLoad("");
    } else {
        client_.backendDidFailLoad(
            {WebViewErrorCode::Unknown, 0, "the PDF document does not read"});
    }
}

// Switching on takes effect when the next load finishes, in finishLoad(); switching off puts the
// zoom back to 1 at once.
void WebKitWebViewBackend::setScalesPageToFit(bool on) {
    scalesPageToFit_ = on;
    if (page_ && !on)
        webkit_web_view_set_zoom_level(page_, 1);
}

void WebKitWebViewBackend::setOpaque(bool opaque) {
    opaque_ = opaque;
    if (!page_)
        return;
    GdkRGBA background{1, 1, 1, opaque ? 1.0f : 0.0f};
    webkit_web_view_set_background_color(page_, &background);
}

void WebKitWebViewBackend::setContentHidden(bool hidden) {
    hidden_ = hidden;
    if (content_)
        content_->setHidden(hidden);
}

void WebKitWebViewBackend::viewDidLayout() {
    if (content_)
        content_->setFrame(client_.backendWebView().bounds());
}

// Answers true when the decision was settled here and false to leave it to WebKit. A response is
// looked at for its status and for a document the client shows itself; a navigation is put to the
// client.
bool WebKitWebViewBackend::decidePolicy(void* decisionPointer, int type) {
    auto* decision = static_cast<WebKitPolicyDecision*>(decisionPointer);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
            WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
            mainStatus_ =
                answer ? static_cast<int>(webkit_uri_response_get_status_code(answer)) : 0;
            const char* mime = answer ? webkit_uri_response_get_mime_type(answer) : nullptr;
            const char* uri = answer ? webkit_uri_response_get_uri(answer) : nullptr;
            // Taken over only while the load runs and has not failed: a PDF answered with 200 is
            // fetched if the client can show it, while one answered with 404 stays with WebKit and
            // is told as HttpStatus by finishLoad().
            if (mime && uri && mainStatus_ < 400 && started_ &&
                client_.backendCanShowDocument(mime)) {
                // WebKit ends its own load as interrupted; the fetch ends this one.
                swallowEnd_ = true;
                webkit_policy_decision_ignore(decision);
                fetchDocument(uri, mime);
                return true;
            }
        }
        return false;  // WebKit's own handling
    }
    auto* navigationDecision = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigationDecision);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    const char* frameName = webkit_navigation_action_get_frame_name(action);

    WebNavigation navigation;
    navigation.request = UrlRequest::requestWithUrl(uri ? uri : "");
    if (request) {
        if (const char* method = webkit_uri_request_get_http_method(request))
            navigation.request.httpMethod = method;
    }
    navigation.navigationType =
        navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
    // A new window, or a navigation aimed at a named frame, does not count as the main frame's.
    navigation.mainFrame =
        type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && (!frameName || !*frameName);
    navigation.redirect = webkit_navigation_action_is_redirect(action);

    // The client runs code of its own before the decision is used or ignored, so a reference holds
    // it that long.
    g_object_ref(decision);
    bool allowed = client_.backendShouldStartLoad(navigation);
    if (allowed) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
        // A refused redirect stops a load the client already heard start, so an end is owed.
        // Refusing a first navigation comes before any start and reports nothing.
        if (navigation.redirect && started_ && !swallowEnd_) {
            swallowEnd_ = true;
            started_ = false;
            client_.backendDidFailLoad(
                {WebViewErrorCode::FrameLoadInterrupted, 0, "the redirect was refused"});
        }
    }
    g_object_unref(decision);
    return true;
}

void WebKitWebViewBackend::loadChanged(int event) {
    switch (event) {
        case WEBKIT_LOAD_STARTED: {
            // The cancel clears started_, so it is set again and swallowEnd_ dropped to let the
            // next block speak: the client hears Cancelled for the fetched load, then the start of
            // the new one.
            if (documentFetch_) {
                cancelDocumentFetch();
                started_ = true;  // told as cancelled below
                swallowEnd_ = false;
            }
            if (started_ && !swallowEnd_) {
                // A new load replaced one WebKit did not end.
                started_ = false;
                client_.backendDidFailLoad(
                    {WebViewErrorCode::Cancelled, 0, "the load was cancelled"});
            }
            // Reset for each load: a flag or status left from the last one would hide this one's
            // end or turn it into an HTTP failure.
            started_ = true;
            swallowEnd_ = false;
            mainStatus_ = 0;
            const char* uri = webkit_web_view_get_uri(page_);
            client_.backendDidStartLoad(UrlRequest::requestWithUrl(uri ? uri : ""));
            break;
        }
        case WEBKIT_LOAD_REDIRECTED: {
            if (const char* uri = webkit_web_view_get_uri(page_))
                client_.backendDidRedirect(uri);
            break;
        }
        case WEBKIT_LOAD_FINISHED:
            finishLoad();
            break;
        default:
            break;
    }
}

// WebKit sends its finished event after a failure too, so the two flags tell whether an end is
// still owed. started_ is cleared before the client is called, as the client may start the next
// load from there.
void WebKitWebViewBackend::finishLoad() {
    if (swallowEnd_) {
        swallowEnd_ = false;
        return;
    }
    if (!started_)
        return;  // ended by a failure already
    started_ = false;
    // WebKit finishes a 404's page like any other, so the status kept by decidePolicy() decides. A
    // status of 0, with no HTTP answer, counts as success.
    if (mainStatus_ >= 400) {
        client_.backendDidFailLoad(
            {WebViewErrorCode::HttpStatus, mainStatus_,
             "the server answered with status " + std::to_string(mainStatus_)});
        return;
    }
    // The fit is only asked for here; its answer comes later, so the client hears of the finish
    // before the zoom changes.
    if (scalesPageToFit_)
        fitPageToWidth();
    const char* title = webkit_web_view_get_title(page_);
    client_.backendDidFinishLoad(title ? title : "");
}

void WebKitWebViewBackend::titleChanged(const std::string& title) {
    client_.backendTitleChanged(title);
}

void WebKitWebViewBackend::loadFailed(const void* errorPointer) {
    const auto* error = static_cast<const GError*>(errorPointer);
    // swallowEnd_ is left set here: the finished event that follows clears it.
    if (swallowEnd_ || !started_)
        return;
    started_ = false;
    client_.backendDidFailLoad(errorOf(error));
}

namespace {

// Carries the width and not the backend, so an answer that arrives after the backend is gone still
// has what it needs.
struct FitRequest {
    double width;
};

// Takes over the request and frees it on every return. No value means the script failed, and the
// zoom stays as it was.
void fitted(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<FitRequest> request(static_cast<FitRequest*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!value) {
        g_clear_error(&error);
        return;
    }
    double contentWidth = jsc_value_is_number(value) ? jsc_value_to_double(value) : 0;
    g_object_unref(value);
    // One point of slack keeps rounding from zooming a page that fits: in a view 320 wide, a page
    // of 321 stays as it is and one of 980 is zoomed to 320 / 980, about 0.33. A view of no width
    // is passed over, as it would give a zoom of 0.
    if (contentWidth > request->width + 1 && request->width > 0)
        webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(source), request->width / contentWidth);
}

}  // namespace

void WebKitWebViewBackend::fitPageToWidth() {
    // The page's layout width against the view's: a wider page is zoomed out to fit.
    double width = client_.backendWebView().bounds().width();
    static constexpr const char* script =
        "Math.max(document.documentElement ? document.documentElement.scrollWidth : 0, "
        "document.body ? document.body.scrollWidth : 0)";
    // Owned by fitted() once the call is made.
    auto* request = new FitRequest{width};
    webkit_web_view_evaluate_javascript(page_, script, -1, nullptr, nullptr, nullptr, fitted,
                                        request);
}

}  // namespace platform
