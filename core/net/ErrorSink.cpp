#include "core/net/ErrorSink.h"

#include "platform/foundation/Console.h"

namespace core {

namespace {

ErrorSink& installedSink() {
    static ErrorSink sink;
    return sink;
}

}  // namespace

void setErrorSink(ErrorSink sink) { installedSink() = std::move(sink); }

void reportError(const std::string& message) {
    // A copy, so a sink that installs another while it runs is not destroyed under itself.
    ErrorSink sink = installedSink();
    if (sink)
        sink(message);
    else
        platform::console(message);
}

}  // namespace core
