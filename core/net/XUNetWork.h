#pragma once
// XUNetWork: the one road from the feature data models to the district server.
//
// doAction turns a complete query URL and an optional parameter into an asynchronous POST:
// the URL escaped as a whole (UTF-8 %XX for what may not stand in a URL; reserved characters
// and existing %XX triplets stay), the headers "Content-Type" "application/json", "te_method"
// "doAction" and "te_version" "1.0", the body {"parameters": <parameter>} ("{}" without one),
// a 30-second time-out (for the whole request as well as for any pause in it), no persistent
// connection, and up to 10 redirects followed over http and https (a redirect to another
// scheme fails the request, as a transport failure). The URL and body go to the console with
// the values of "sig", "app_key" and "userpassword" masked.
//
// Outcomes, as the delegate sees them (the alert goes to the error sink, ErrorSink.h, before
// the delegate's call):
//   answer parsed, "error" 0      no alert         netResponsSuccess(code, answer)  end tag 0
//   answer parsed, "error" not 0  alert errormsg   netResponsSuccess(code, answer)  end tag 0
//   answer not JSON               no alert         netResponsSuccess(code, nil)     end tag -3
//   failed on its way             no alert         stopWaitCursor                   end tag 0
//   could not be built            no alert         nothing is sent                  caller's tag
// The end report is onError: netResponsFailed(tag, message), then refreshFinished("0") for a
// delegate that is a RefreshFinishedReceiver. The delegate is held until its request has ended.
// doAction may be called from any thread (the work moves to the main thread); every callback
// and alert happens on the main thread.

#include <memory>
#include <string>

#include "core/net/NetResponsDelegate.h"
#include "platform/foundation/Value.h"

namespace platform {
class HttpRequest;
}

namespace core {

class XUNetWork final : public std::enable_shared_from_this<XUNetWork> {
  public:
    static constexpr double kTimeOutSeconds = 30;

    static std::shared_ptr<XUNetWork> instance();

    // Starts one request and returns at once. `tag` is reported only when the request cannot
    // be built; `action` is not used; a nil `parameter` sends "{}". Answers the request sent,
    // for its owner to cancel (RequestOwner.h); null when called on another thread (the
    // request is sent from the main loop) or when nothing could be sent.
    std::shared_ptr<platform::HttpRequest> doAction(int tag, const platform::Value& action,
                                                    const platform::Value& parameter,
                                                    const std::string& url,
                                                    std::shared_ptr<NetResponsDelegate> delegate);

    // The end report of a request (see above).
    void onError(const std::string& message, int tag,
                 const std::shared_ptr<NetResponsDelegate>& delegate);
    void startWaitCursor(const std::shared_ptr<NetResponsDelegate>& delegate);
    void stopWaitCursor(const std::shared_ptr<NetResponsDelegate>& delegate);

    // The servlet-style server's address: the user default "current_ServerUrl" followed by
    // "/ServiceServlet"; when that is not a non-empty text, the setting dev_server_default is
    // stored there first.
    std::string serverUrl();

    XUNetWork() = default;
    XUNetWork(const XUNetWork&) = delete;
    XUNetWork& operator=(const XUNetWork&) = delete;

  private:
    std::shared_ptr<platform::HttpRequest> send(
        int tag, const platform::Value& parameter, const std::string& url,
        const std::shared_ptr<NetResponsDelegate>& delegate);
    void requestFinished(platform::HttpRequest& request);
    void requestFailed(platform::HttpRequest& request);
    // Reports a request that could not be built, on the main loop after doAction returned.
    void reportLater(std::string message, int tag, std::shared_ptr<NetResponsDelegate> delegate);
};

}  // namespace core
