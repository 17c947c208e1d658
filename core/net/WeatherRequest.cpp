/*
 * Builds the city document's address from the installed settings and starts a connection to it,
 * handing the delegate on as a weak pointer.
 */
#include "core/net/WeatherRequest.h"

#include "core/net/CurrentSettings.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/UrlBuilder.h"

namespace core {

std::string weatherInfoUrl() {
    platform::Settings settings = currentSettings();
    // Only the city code is escaped; the fixed folder and suffix are joined around it as they
    // stand.
    std::string path =
        "/data/cityinfo/" + platform::escapePathSegment(settings.weather_city_code) + ".html";
    return platform::UrlBuilder(settings.weather_base_url, path).text();
}

std::shared_ptr<platform::UrlConnection> requestWeatherInfo(
    std::weak_ptr<platform::UrlConnectionDelegate> delegate) {
    return platform::UrlConnection::connectionWithRequest(
        platform::UrlRequest::requestWithUrl(weatherInfoUrl()), std::move(delegate));
}

}  // namespace core
