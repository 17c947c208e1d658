/*
 * Answers city weather lookups from the sample data: the route takes the code out of the request
 * path, asks the site for its report and wraps the fields in a "weatherinfo" object, or answers
 * 404 when there is none.
 */
#include "tools/devserver/WeatherService.h"

#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace devserver {

void registerWeatherService(Server& server, std::shared_ptr<const SampleSite> site) {
    server.routePrefix(
        "GET", std::string(addresses::kWeatherPrefix),
        [site](const Request& request, Response& response) {
            std::string_view file =
                std::string_view(request.path).substr(addresses::kWeatherPrefix.size());
            constexpr std::string_view suffix = ".html";
            const WeatherReport* report = nullptr;
            // The name must be longer than the suffix, so a bare ".html" finds no report. For
            // "101010100.html" the last 5 of 14 characters are cut and "101010100" is looked up.
            if (file.size() > suffix.size() && file.substr(file.size() - suffix.size()) == suffix)
                report = site->data().weatherFor(file.substr(0, file.size() - suffix.size()));
            if (!report) {
                response.status = 404;
                response.body = "no such city";
                return;
            }
            Json info = Json::object();
            info["city"] = report->city;
            info["cityid"] = report->cityid;
            info["temp1"] = report->temp1;
            info["temp2"] = report->temp2;
            info["weather"] = report->weather;
            info["img1"] = report->img1;
            info["img2"] = report->img2;
            info["ptime"] = report->ptime;
            Json answer = Json::object();
            answer["weatherinfo"] = std::move(info);
            response.setJson(answer.dump());
            // The field names alone exceed 32 bytes, so no answer fits in a single chunk.
            response.chunkSize = kWeatherChunkSize;
        });
}

}  // namespace devserver
