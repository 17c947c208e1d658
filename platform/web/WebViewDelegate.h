#pragma once
// What a web view tells its delegate. Every operation is optional and runs on the main thread,
// never inside the call that started the load. Each load that starts ends with exactly one
// finish or one failure, unless the view goes away first (then nothing more is called).

#include "platform/web/WebNavigation.h"
#include "platform/web/WebViewError.h"

namespace platform {

class WebView;

class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    // Asked before every load of the view, redirects included; false refuses it (a refused
    // redirect ends the load with FrameLoadInterrupted). The default allows everything.
    virtual bool webViewShouldStartLoadWithRequest(WebView& /*webView*/,
                                                   const WebNavigation& /*navigation*/) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& /*webView*/) {}
    virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
    virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const WebViewError& /*error*/) {}
};

}  // namespace platform
