#pragma once
// What the request layer tells the one that asked (the feature data models). Every operation
// is optional: the defaults do nothing.

#include <string>

#include "platform/foundation/Value.h"

namespace core {

class NetResponsDelegate {
  public:
    virtual ~NetResponsDelegate() = default;

    // Never sent.
    virtual void startWaitCursor() {}
    // After a request that failed on its way (no connection, time-out).
    virtual void stopWaitCursor() {}
    // After every answer that arrived: the response header "code" (0 when missing) and the
    // parsed answer, nil when it was not JSON.
    virtual void netResponsSuccess(int /*code*/, const platform::Value& /*responsData*/) {}
    // Never sent.
    virtual void netResponsSuccessWithCode(int /*code*/, int /*subCode*/,
                                           const std::string& /*message*/) {}
    // The end report of every request, answered or not: the tag (0 answered or failed on its
    // way, -2 finished with an error, -3 answer not JSON, the caller's tag when the request
    // could not be built) and a message.
    virtual void netResponsFailed(int /*tag*/, const std::string& /*message*/) {}
};

// Besides the delegate interface: told "0" after each end report.
class RefreshFinishedReceiver {
  public:
    virtual ~RefreshFinishedReceiver() = default;
    virtual void refreshFinished(const std::string& text) = 0;
};

}  // namespace core
