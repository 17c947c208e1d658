#pragma once
// The sample site served on a free loopback port, for the benchmarks that race the app or a
// tool against the local district server. The site outlives the server that answers from it.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace bench {

struct SampleSiteServer {
    std::shared_ptr<const devserver::SampleSite> site;
    std::unique_ptr<devserver::Server> server;
};

// The site of resources/sample/ with its drawn media cached in `cacheFolder`, started; nothing
// after saying on stderr why it could not be.
inline std::optional<SampleSiteServer> serveSampleSite(const std::string& cacheFolder) {
    devserver::SampleSiteOptions options;
    options.dataDir = testing_support::sampleDataFolder();
    options.cacheDir = cacheFolder;
    auto site = devserver::SampleSite::load(options);
    if (!site) {
        std::fprintf(stderr, "sample site: %s\n", site.error().c_str());
        return std::nullopt;
    }
    SampleSiteServer served{*site, std::make_unique<devserver::Server>()};
    devserver::registerSampleSite(*served.server, served.site);
    if (auto started = served.server->start(); !started) {
        std::fprintf(stderr, "devserver: %s\n", started.error().c_str());
        return std::nullopt;
    }
    return served;
}

}  // namespace bench
