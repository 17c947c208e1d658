#pragma once
// What a web view is about to load, as its delegate is asked about it: the request (with the
// absolute address, fragment included), why it happens, and whether it is the page itself or
// a frame inside it.

#include "platform/net/UrlRequest.h"

namespace platform {

enum class WebViewNavigationType {
    LinkClicked,
    FormSubmitted,
    BackForward,
    Reload,
    FormResubmitted,
    Other,
};

struct WebNavigation {
    UrlRequest request;
    WebViewNavigationType navigationType = WebViewNavigationType::Other;
    bool mainFrame = true;
    // A server redirect of a load already under way.
    bool redirect = false;
};

}  // namespace platform
