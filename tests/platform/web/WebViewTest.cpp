/*
 * Drives a web view against a local development server and checks the exact sequence of delegate
 * calls for redirects, refusals, failures, cancellations, in-memory data and PDF documents. A load
 * runs through the main run loop: loadRequest returns first, the delegate is then asked about the
 * address, and the answer decides whether a start and an end follow. The recording delegate turns
 * these calls into short strings, and waitForEnd() runs the loop until the last of them is
 * "finish" or "fail". Because that last string stays in the list, a test that loads again has to
 * clear the events before it waits.
 */
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"

using platform::Bytes;
using platform::UrlRequest;
using platform::WebNavigation;
using platform::WebView;
using platform::WebViewError;
using platform::WebViewErrorCode;

namespace {

// Notes every delegate call in order, and refuses the addresses it was told to.
class RecordingDelegate final : public platform::WebViewDelegate {
  public:
    // Short words in call order; those about an address carry the address after a space.
    std::vector<std::string> events;
    // The full navigations, kept for what the event strings leave out, such as the main-frame
    // flag.
    std::vector<WebNavigation> asked;
    std::vector<WebViewError> errors;
    // Pieces of text; an address that contains one of them is refused.
    std::vector<std::string> refuseContaining;
    // The view's own address as read inside the start call, to show which request it reports at
    // that moment.
    std::vector<std::string> startUrls;

    // Answers for first loads and redirects alike. A refusal is logged as "refuse" in both cases,
    // so a test that has to tell them apart looks at the redirect flag in asked.
    bool webViewShouldStartLoadWithRequest(WebView&, const WebNavigation& navigation) override {
        asked.push_back(navigation);
        for (const auto& needle : refuseContaining) {
            if (navigation.request.url.find(needle) != std::string::npos) {
                events.push_back("refuse " + navigation.request.url);
                return false;
            }
        }
        events.push_back(std::string(navigation.redirect ? "redirect " : "should ") +
                         navigation.request.url);
        return true;
    }
    void webViewDidStartLoad(WebView& view) override {
        events.push_back("start");
        startUrls.push_back(view.request().url);
    }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const WebViewError& error) override {
        events.push_back("fail");
        errors.push_back(error);
    }
    // Looks at the last event alone, and an empty list counts as not ended.
    bool ended() const {
        return !events.empty() && (events.back() == "finish" || events.back() == "fail");
    }
};

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A factory's stand-in for the PDF page view: remembers the document it was made for.
class FakeDocumentView final : public platform::View {
  public:
    explicit FakeDocumentView(Bytes pdf) : pdf(std::move(pdf)) {}
    // A copy of the document, so that a test can compare it byte for byte with what was sent.
    Bytes pdf;
};

// Begins with the usual PDF signature. In the case with a generic type and no address, these bytes
// are all that marks the data as a PDF.
constexpr std::string_view kPdf = "%PDF-1.4\n% a small document\n%%EOF\n";

}  // namespace

class WebViewTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        // Clears the shared loop before anything is set up, so that work left by an earlier test
        // cannot run in this one.
        platform::RunLoop::main().reset();
        DevServerFixture::SetUp();
        view = std::make_shared<WebView>(platform::Rect{0, 0, 320, 400});
        delegate = std::make_shared<RecordingDelegate>();
        // The view does not keep its delegate alive; the fixture's pointer does.
        view->setDelegate(delegate);
    }
    void TearDown() override {
        // The view goes first, while the server and the loop that its load may be using are still
        // there.
        view.reset();
        // The factory is static and would otherwise stay in force for later tests.
        WebView::setDocumentViewFactory({});
        DevServerFixture::TearDown();
        platform::RunLoop::main().reset();
    }

    // Gives false when the time runs out, so callers assert on it. The delegate is read on each
    // check and must not be null while this runs.
    bool waitForEnd(double seconds = 10) {
        return platform::RunLoop::main().runUntil([&] { return delegate->ended(); }, seconds);
    }
    // Gives unwanted events time to arrive, for checks that something did not happen.
    void settle(double seconds = 0.3) { platform::RunLoop::main().runFor(seconds); }

    // The handler runs long after this function has returned, so it holds copies of the location
    // and the status.
    void routeRedirect(const std::string& path, std::string location, int status = 302) {
        server().route("*", path, [=](const devserver::Request&, devserver::Response& r) {
            r.status = status;
            r.setHeader("Location", location);
        });
    }
    void routeHtml(const std::string& path, std::string html) {
        server().route("*", path, [html](const devserver::Request&, devserver::Response& r) {
            r.setContent(html, "text/html; charset=utf-8");
        });
    }
    // The cast to a reference throws if the view uses another backend. It goes through the view,
    // so the view must still exist.
    platform::HeadlessWebViewBackend& headless() {
        return dynamic_cast<platform::HeadlessWebViewBackend&>(view->backend());
    }

    std::shared_ptr<WebView> view;
    // The one strong reference, so resetting it destroys the delegate.
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(WebViewTest, RedirectsAskBeforeEveryHopKeepTheFragmentAndFinish) {
    // The first hop gives a bare path and the second a full address with status 301, so both forms
    // of location are covered.
    routeRedirect("/start", "/middle");
    routeRedirect("/middle", url("/end"), 301);
    // The title holds an entity, a line break and outer spaces; it must come out as "District &
    // news", decoded, trimmed and with runs of white space made single.
    routeHtml("/end", "<html><head><title> District &amp;\n news </title></head></html>");

    view->loadRequest(UrlRequest::requestWithUrl(url("/start#top")));
    EXPECT_TRUE(delegate->events.empty()) << "nothing is told inside loadRequest";
    ASSERT_TRUE(waitForEnd());

    // A chain has one start and one finish however many hops it takes. Neither redirect names a
    // fragment, so #top is carried over from the first address.
    std::vector<std::string> expected{"should " + url("/start#top"), "start",
                                      "redirect " + url("/middle#top"),
                                      "redirect " + url("/end#top"), "finish"};
    EXPECT_EQ(delegate->events, expected);
    EXPECT_EQ(delegate->startUrls, std::vector<std::string>{url("/start#top")});
    // The request moves along with the redirects and ends at the last address, whereas at the
    // start it was still the first.
    EXPECT_EQ(view->request().url, url("/end#top"));
    platform::Dictionary description;
    view->describe(description);
    EXPECT_EQ(description["url"].text(), url("/end#top"));
    EXPECT_EQ(view->pageTitle(), "District & news");
    EXPECT_EQ(description["title"].text(), "District & news");  // what scripts wait for
    EXPECT_EQ(headless().shownTitle(), "District & news");
    EXPECT_EQ(headless().shownUrl(), url("/end#top"));
    EXPECT_FALSE(view->isLoading());
    for (const auto& nav : delegate->asked)
        EXPECT_TRUE(nav.mainFrame);

    // The placeholder: the title and the address drawn at the top, nothing further down.
    auto shot = platform::Renderer::snapshot(*view, platform::ImageOpacity::Transparent, 1);
    ASSERT_NE(shot, nullptr);
    // Tells whether any pixel in the rows from top up to but not including bottom has been
    // painted. The shift leaves the top byte, the alpha, which is zero where a transparent
    // snapshot was not drawn on.
    auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shot->pixelWidth(); ++x)
                if (shot->pixelAt(x, y) >> 24)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(8, 60));
    EXPECT_FALSE(inked(200, 400));
}

TEST_F(WebViewTest, RefusingARedirectStopsItThere) {
    // The login page's answer: a redirect whose fragment carries the token.
    std::string callback = url("/callback#access_token=2.00abc&expires_in=86400&uid=42");
    routeRedirect("/authorize", callback);
    routeHtml("/callback", "<title>never</title>");
    delegate->refuseContaining = {"access_token="};

    view->loadRequest(UrlRequest::requestWithUrl(url("/authorize?client_id=1")));
    ASSERT_TRUE(waitForEnd());
    // Leaves time for a fetch or a late event that should not come.
    settle();

    // The load had already started, so refusing a hop ends it with a failure; a refused first
    // load, by contrast, reports nothing more.
    std::vector<std::string> expected{"should " + url("/authorize?client_id=1"), "start",
                                      "refuse " + callback, "fail"};
    EXPECT_EQ(delegate->events, expected);
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, WebViewErrorCode::FrameLoadInterrupted);
    EXPECT_EQ(delegate->asked.back().request.url, callback) << "the whole address, fragment too";
    EXPECT_TRUE(delegate->asked.back().redirect);
    EXPECT_EQ(requestLog().entries().size(), 1u) << "the refused address is never fetched";
    // The view stays at the last address that was allowed, not the one refused.
    EXPECT_EQ(view->request().url, url("/authorize?client_id=1"));
}

TEST_F(WebViewTest, RedirectsToAnotherSchemeAreAskedAboutToo) {
    routeRedirect("/authorize", "district-app://callback#access_token=abc");
    routeRedirect("/go", "district-app://elsewhere");
    {
        SCOPED_TRACE("refused: the delegate took the answer");
        // Remains in force for the second block too, where the address does not contain this text
        // and is therefore allowed.
        delegate->refuseContaining = {"access_token="};
        view->loadRequest(UrlRequest::requestWithUrl(url("/authorize")));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(
            delegate->events,
            (std::vector<std::string>{"should " + url("/authorize"), "start",
                                      "refuse district-app://callback#access_token=abc", "fail"}));
        EXPECT_EQ(delegate->errors.back().code, WebViewErrorCode::FrameLoadInterrupted);
    }
    {
        SCOPED_TRACE("allowed: an address this engine cannot load");
        // Without this the old "fail" would end the next wait at once. The errors are not cleared,
        // so the check below reads the last one.
        delegate->events.clear();
        view->loadRequest(UrlRequest::requestWithUrl(url("/go")));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(delegate->events,
                  (std::vector<std::string>{"should " + url("/go"), "start",
                                            "redirect district-app://elsewhere", "fail"}));
        // The code tells the two endings apart: a refusal interrupts the load, while an allowed
        // address with an unknown scheme is a bad one.
        EXPECT_EQ(delegate->errors.back().code, WebViewErrorCode::BadUrl);
    }
}

TEST_F(WebViewTest, RefusingTheFirstLoadOrGivingNoAddressLoadsNothing) {
    routeHtml("/page", "<title>x</title>");
    delegate->refuseContaining = {"/page"};
    view->loadRequest(UrlRequest::requestWithUrl(url("/page")));
    view->loadRequest(UrlRequest::requestWithUrl(""));
    // No end event is expected, so waitForEnd() would just run out its time.
    settle();
    // One line for two calls: the refused load has no start or fail after it, and for the empty
    // address the delegate is not even asked.
    EXPECT_EQ(delegate->events, std::vector<std::string>{"refuse " + url("/page")});
    EXPECT_TRUE(requestLog().entries().empty());
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WebViewTest, FailedLoadsReportWhy) {
    // The answer has a readable page with a title, but the status alone makes the load a failure.
    server().route("GET", "/broken", [](const devserver::Request&, devserver::Response& r) {
        r.status = 500;
        r.setContent("<title>Server error</title>", "text/html");
    });
    struct Case {
        std::string name;
        std::string address;
        WebViewErrorCode code;
        // Zero when no HTTP answer was received, as with a refused connection or a missing file.
        int status;
    };
    std::vector<Case> cases{
        {"status 500", url("/broken"), WebViewErrorCode::HttpStatus, 500},
        {"missing page", url("/nothing-here"), WebViewErrorCode::HttpStatus, 404},
        {"refused connection",
         "http://127.0.0.1:" + std::to_string(devserver::Server::refusedPort()) + "/x",
         WebViewErrorCode::ConnectionFailed, 0},
        {"other scheme", "ftp://127.0.0.1/file", WebViewErrorCode::BadUrl, 0},
        {"missing file", "file:///nonexistent/district/page.html", WebViewErrorCode::FileNotFound,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->events.clear();
        delegate->errors.clear();
        view->loadRequest(UrlRequest::requestWithUrl(c.address));
        ASSERT_TRUE(waitForEnd());
        // The sequence is the same for all five cases, even where the scheme cannot be loaded: the
        // delegate is asked, told of the start, then of the failure.
        EXPECT_EQ(delegate->events,
                  (std::vector<std::string>{"should " + c.address, "start", "fail"}));
        ASSERT_EQ(delegate->errors.size(), 1u);
        EXPECT_EQ(delegate->errors[0].code, c.code);
        EXPECT_EQ(delegate->errors[0].statusCode, c.status);
        EXPECT_EQ(delegate->errors[0].description.find("127.0.0.1"), std::string::npos)
            << "no address in the description";
        EXPECT_FALSE(view->isLoading());
    }
}

TEST_F(WebViewTest, AGoneDelegateOrViewHearsNothing) {
    routeHtml("/slow", "<title>slow</title>");
    // The delay keeps the load open long enough to release something in the middle of it.
    switches().set("/slow", {.delaySeconds = 0.3});
    {
        SCOPED_TRACE("delegate released during the load");
        view->loadRequest(UrlRequest::requestWithUrl(url("/slow")));
        // Loading begins on a turn of the loop after the call, so the test has to wait for it.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->isLoading(); }, 5));
        std::weak_ptr<RecordingDelegate> weak = delegate;
        auto events = delegate->events;
        delegate.reset();
        // Proves that neither the view nor the running load holds a strong reference to the
        // delegate.
        EXPECT_TRUE(weak.expired());
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !view->isLoading(); }, 5));
        EXPECT_EQ(view->pageTitle(), "slow") << "the load itself went on";
    }
    {
        SCOPED_TRACE("view released during the load");
        // The first block destroyed the old delegate, and this one must stay alive to show what it
        // does not hear.
        delegate = std::make_shared<RecordingDelegate>();
        view->setDelegate(delegate);
        view->loadRequest(UrlRequest::requestWithUrl(url("/slow")));
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->isLoading(); }, 5));
        view.reset();
        // Twice the server's delay, so an answer that still reached the delegate would be seen.
        settle(0.6);
        // Releasing the view ends the load silently: there is no "fail" as there is after
        // stopLoading().
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"should " + url("/slow"), "start"}));
    }
}

TEST_F(WebViewTest, StoppingOrReplacingALoadEndsItAsCancelled) {
    routeHtml("/slow", "<title>slow</title>");
    routeHtml("/next", "<title>next</title>");
    switches().set("/slow", {.delaySeconds = 1});

    view->loadRequest(UrlRequest::requestWithUrl(url("/slow")));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->isLoading(); }, 5));
    view->stopLoading();
    // The flag drops inside the call, before the loop runs again.
    EXPECT_FALSE(view->isLoading());
    settle();
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should " + url("/slow"), "start", "fail"}));
    EXPECT_EQ(delegate->errors.back().code, WebViewErrorCode::Cancelled);

    delegate->events.clear();
    view->loadRequest(UrlRequest::requestWithUrl(url("/slow")));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->isLoading(); }, 5));
    // A second request while one is loading cancels the first, whose "fail" comes before the
    // delegate is asked about the new address.
    view->loadRequest(UrlRequest::requestWithUrl(url("/next")));
    ASSERT_TRUE(waitForEnd());
    // Longer than the slow page's one-second delay, so a late answer would have time to add an
    // event or overwrite the title.
    settle(1.2);
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should " + url("/slow"), "start", "fail",
                                        "should " + url("/next"), "start", "finish"}));
    EXPECT_EQ(view->pageTitle(), "next");
}

TEST_F(WebViewTest, DataLoadsWithItsTypeAndBaseAddress) {
    view->loadData(bytesOf("<title>Local</title>"), "text/html", "utf-8", "http://district/");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should http://district/", "start", "finish"}));
    EXPECT_EQ(view->pageTitle(), "Local");
    // The base address takes the place of a real one, in the question to the delegate as well as
    // here.
    EXPECT_EQ(view->request().url, "http://district/");

    delegate->events.clear();
    view->loadData(bytesOf("plain"), "text/plain", "utf-8", "");
    ASSERT_TRUE(waitForEnd());
    // With an empty base address the page is reported as about:blank.
    EXPECT_EQ(view->request().url, "about:blank");
    // Plain text has no title, and the one from the page before must not linger.
    EXPECT_EQ(view->pageTitle(), "");
}

TEST_F(WebViewTest, PdfDocumentsGoToThePageViewInsteadOfTheEngine) {
    // With a factory set, the view it returns shows the document, and the test can find it through
    // documentView().
    WebView::setDocumentViewFactory([](const Bytes& pdf) -> std::shared_ptr<platform::View> {
        return std::make_shared<FakeDocumentView>(pdf);
    });
    testing_support::TemporaryFolder folder;
    std::string pdfPath = folder / "page.pdf";
    {
        // Binary mode, so that the bytes on disk match the ones compared later.
        FILE* f = std::fopen(pdfPath.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(kPdf.data(), 1, kPdf.size(), f);
        std::fclose(f);
    }
    server().route("GET", "/paper", [](const devserver::Request&, devserver::Response& r) {
        r.setContent(std::string(kPdf), "application/pdf");
    });
    // Added before any load, to find out where the page view is put among existing subviews.
    auto overlay = std::make_shared<platform::View>(platform::Rect{10, 10, 20, 20});
    view->addSubview(overlay);

    struct Case {
        std::string name;
        // Holds the call instead of making it, so that the loop can clear the events first; its
        // captures refer to locals of this test.
        std::function<void()> load;
    };
    std::vector<Case> cases{
        {"data with the type text/pdf",
         [&] { view->loadData(bytesOf(kPdf), "text/pdf", "utf-8", ""); }},
        {"data without a type",
         [&] { view->loadData(bytesOf(kPdf), "application/octet-stream", "", ""); }},
        {"file address",
         [&] { view->loadRequest(UrlRequest::requestWithUrl("file://" + pdfPath)); }},
        {"served document", [&] { view->loadRequest(UrlRequest::requestWithUrl(url("/paper"))); }},
    };
    // The same web view serves every case, so the later ones load with a document already shown
    // before them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->events.clear();
        c.load();
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(delegate->events.back(), "finish");
        // Null if the document view is missing or of another type, which the next line catches.
        auto page = std::dynamic_pointer_cast<FakeDocumentView>(view->documentView());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->pdf, bytesOf(kPdf));
        EXPECT_EQ(page->frame(), view->bounds());
        // The last subview is the front one, so the page view must have gone in beneath the
        // overlay.
        EXPECT_EQ(view->subviews().back(), overlay) << "the screen's own subviews stay on top";
        EXPECT_EQ(headless().shownUrl(), "") << "the engine shows nothing";
    }

    routeHtml("/html", "<title>web</title>");
    view->loadRequest(UrlRequest::requestWithUrl(url("/html")));
    // Nothing is told inside loadRequest, so clearing after it loses no event, and the last
    // "finish" cannot end the wait early.
    delegate->events.clear();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(view->documentView(), nullptr) << "a web page takes the page view away";
    // The overlay alone is left.
    EXPECT_EQ(view->subviews().size(), 1u);
}
