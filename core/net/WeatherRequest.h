#pragma once
// The home screen's weather request: the weather service's city-information document
// (<weather_base_url>/data/cityinfo/<weather_city_code>.html), loaded by a URL connection whose
// delegate hears the answer and the failure on the main thread. Main thread only.

#include <memory>
#include <string>

#include "platform/net/UrlConnection.h"
#include "platform/net/UrlConnectionDelegate.h"

namespace core {

// The address, from the installed settings.
std::string weatherInfoUrl();

// Starts the connection. The connection keeps itself alive while it loads; the answer lets the
// caller cancel it when it goes away (ignoring it is fine).
std::shared_ptr<platform::UrlConnection> requestWeatherInfo(
    std::weak_ptr<platform::UrlConnectionDelegate> delegate);

}  // namespace core
