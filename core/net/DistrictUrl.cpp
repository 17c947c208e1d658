/*
 * Builds district addresses from a folder, an endpoint and a method, reading the installed
 * settings afresh on each call. The two public functions differ only in the folder and return a
 * builder, so callers can append their own keys after "method".
 */
#include "core/net/DistrictUrl.h"

#include <string>

#include "core/net/CurrentSettings.h"

namespace core {
namespace {

platform::UrlBuilder districtUrl(std::string_view folder, std::string_view endpoint,
                                 std::string_view method) {
    platform::Settings settings = currentSettings();
    // Joined as they stand, so the folder brings its own slashes: "/qeltAPI/Add/" and
    // "submitmailbox.ashx" give "/qeltAPI/Add/submitmailbox.ashx".
    std::string path = std::string(folder) + std::string(endpoint);
    platform::UrlBuilder url(settings.district_base_url, path);
    url.addQuery("sig", settings.district_sig)
        .addQuery("app_key", settings.district_app_key)
        .addQuery("method", method);
    return url;
}

}  // namespace

platform::UrlBuilder districtQueryUrl(std::string_view endpoint, std::string_view method) {
    return districtUrl("/qeltAPI/SelectMessage/", endpoint, method);
}

platform::UrlBuilder districtSubmissionUrl(std::string_view endpoint, std::string_view method) {
    return districtUrl("/qeltAPI/Add/", endpoint, method);
}

}  // namespace core
