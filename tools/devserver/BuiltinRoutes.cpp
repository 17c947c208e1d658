/*
 * Answers a health probe and redirect chains. The server keeps no state for a chain, because the
 * hops still to go travel in the Location address itself.
 */
#include "tools/devserver/BuiltinRoutes.h"

#include <charconv>
#include <string>

#include "platform/foundation/PercentEscape.h"
#include "tools/devserver/Server.h"

namespace devserver {
namespace {

// Only text that is wholly a decimal integer counts; empty text, "3x" or an overflowing number
// gives the fallback.
int numberOr(const std::string& text, int fallback) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

void answerRedirect(const Request& request, Response& response) {
    int times = numberOr(request.queryValue("times"), 1);
    int status = numberOr(request.queryValue("status"), 302);
    std::string to = request.queryValue("to");
    std::string location = to;
    // times=3 leads to times=2, then to times=1, which names the target itself. Escaping keeps an
    // '&' within the target from ending it early.
    if (times > 1) {
        location = "/redirect?to=" + platform::escapeQueryComponent(to) +
                   "&times=" + std::to_string(times - 1) + "&status=" + std::to_string(status);
    }
    response.status = status;
    response.setHeader("Location", location);
    response.setContent("moved\n", "text/plain; charset=utf-8");
}

}  // namespace

void registerBuiltinRoutes(Server& server) {
    server.route("*", "/health", [](const Request&, Response& response) {
        response.setJson(R"({"status":"ok"})");
    });
    server.route("*", "/redirect", answerRedirect);
}

}  // namespace devserver
