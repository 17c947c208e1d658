#pragma once
// Where the request layer and the data models send the failures the user must see (a server's
// "errormsg", a cache table that could not be made). The application installs the sink that
// shows them (the one-button alert); until one is installed they only reach the console.
// Main thread only.

#include <functional>
#include <string>

namespace core {

using ErrorSink = std::function<void(const std::string& message)>;

// Installs `sink` in place of the current one (an empty sink: console only).
void setErrorSink(ErrorSink sink);

// Hands `message` to the installed sink.
void reportError(const std::string& message);

}  // namespace core
