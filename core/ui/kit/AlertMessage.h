#pragma once
// The one-button alert every failure the user must see goes through: no title, the message,
// the single button "确定". Returns at once; the alert shows when the ones before it have gone.
// Main thread only.

#include <string>

namespace core {

void showAlertMessage(const std::string& message);

// Makes the alert the request layer's error sink (core/net/ErrorSink.h).
void installAlertErrorSink();

}  // namespace core
