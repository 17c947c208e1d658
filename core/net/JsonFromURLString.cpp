#include "core/net/JsonFromURLString.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/net/SyncFetch.h"

namespace core {

platform::Value jsonFromURLString(std::string_view url) {
    platform::FetchResult fetched = platform::SyncFetch::get(platform::escapeWholeUrl(url));
    if (!fetched.ok())
        return {};
    return platform::parseJson(fetched.response.text()).value;
}

}  // namespace core
