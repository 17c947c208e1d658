/*
 * Reads list pages either blocking or through one asynchronous request, and both ways use the same
 * helper to decide whether a page arrived. request_ marks the read under way: start() cancels and
 * replaces it, and the end callback empties it before handing the page on.
 */
#include "core/net/ListPageReader.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/net/HttpRequest.h"

namespace core {

namespace {

ListPage pageOf(bool transferred, int status, const std::string& body) {
    ListPage page;
    // A finished transfer is not enough: a 404 with a JSON body leaves arrived false and answer
    // nil.
    page.arrived = transferred && status >= 200 && status < 300;
    if (page.arrived)
        page.answer = platform::parseJson(body).value;
    return page;
}

}  // namespace

ListPage readListPageNow(std::string_view url, double timeOutSeconds) {
    platform::FetchResult fetched = platform::SyncFetch::get(
        platform::escapeWholeUrl(url), timeOutSeconds, platform::RedirectPolicy::Follow);
    return pageOf(fetched.ok(), fetched.response.statusCode, fetched.response.text());
}

ListPageReader::~ListPageReader() {
    cancel();
}

void ListPageReader::cancel() {
    // Moving the pointer out first makes isReading() false before the request is cancelled.
    if (auto request = std::move(request_))
        request->clearDelegatesAndCancel();
}

void ListPageReader::start(std::string_view url, std::function<void(const ListPage&)> onPage) {
    cancel();
    request_ = platform::HttpRequest::requestWithUrl(platform::escapeWholeUrl(url));
    request_->setRedirectPolicy(platform::RedirectPolicy::Follow);
    auto done = [this, onPage = std::move(onPage)](platform::HttpRequest& request, bool finished) {
        // An end report from a request that is no longer the current one is dropped.
        if (request_.get() != &request)
            return;
        auto keep = std::move(request_);  // the callback may start the next read
        onPage(pageOf(finished, request.responseStatusCode(), request.responseString()));
    };
    request_->onFinished = [done](platform::HttpRequest& r) { done(r, true); };
    request_->onFailed = [done](platform::HttpRequest& r) { done(r, false); };
    request_->startAsynchronous();
}

}  // namespace core
