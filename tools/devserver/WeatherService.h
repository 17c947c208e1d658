#pragma once
// The weather service's city information: "/data/cityinfo/<code>.html" answers
// {"weatherinfo": {"city", "cityid", "temp1", "temp2", "weather", "img1", "img2", "ptime"}} from
// weather.json, sent in small chunks (the home screen gathers the chunks before it
// parses). An unknown code answers 404.

#include <cstddef>
#include <memory>

namespace devserver {

class Server;
class SampleSite;

inline constexpr std::size_t kWeatherChunkSize = 32;

void registerWeatherService(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
