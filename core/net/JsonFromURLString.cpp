/*
 * Fetches and parses in one blocking call; a failed fetch and a body that is not JSON both give
 * nil, so callers cannot tell them apart.
 */
#include "core/net/JsonFromURLString.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"

namespace core {

platform::Value jsonFromURLString(std::string_view url, double timeOutSeconds) {
    platform::FetchResult fetched = platform::SyncFetch::get(
        platform::escapeWholeUrl(url), timeOutSeconds, platform::RedirectPolicy::Follow);
    if (!fetched.ok())
        return {};
    return platform::parseJson(fetched.response.text()).value;
}

}  // namespace core
