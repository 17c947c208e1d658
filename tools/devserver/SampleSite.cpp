/*
 * Builds the sample site from its data folder and puts its routes on a server. load() reads the
 * data, derives the microblog content from it, and passes on the first failure; only then does a
 * site exist. registerSampleSite() hands the same shared site to each group of routes.
 */
#include "tools/devserver/SampleSite.h"

#include "tools/devserver/DistrictEndpoints.h"
#include "tools/devserver/DistrictPages.h"
#include "tools/devserver/ForumSite.h"
#include "tools/devserver/MicroblogSample.h"
#include "tools/devserver/NewspaperPdf.h"
#include "tools/devserver/SamplePictures.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/SinaService.h"
#include "tools/devserver/TencentService.h"
#include "tools/devserver/VideoStream.h"
#include "tools/devserver/WeatherService.h"

namespace devserver {

// Members are initialised in the order the header declares them: video_ reads options_, and the
// two services read *microblog_, so those must stay declared earlier.
SampleSite::SampleSite(SampleData data, MicroblogSample microblog, SampleSiteOptions options)
    : data_(std::move(data)),
      options_(std::move(options)),
      pictures_(std::make_unique<PictureCache>()),
      newspapers_(std::make_unique<NewspaperPdfCache>()),
      video_(std::make_unique<VideoStream>(options_.cacheDir)),
      microblog_(std::make_unique<MicroblogSample>(std::move(microblog))),
      sina_(std::make_unique<SinaService>(microblog_->sina)),
      tencent_(std::make_unique<TencentService>(microblog_->tencent)) {}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
SampleSite::~SampleSite() = default;

platform::Result<std::shared_ptr<SampleSite>> SampleSite::load(SampleSiteOptions options) {
    auto data = SampleData::load(options.dataDir);
    if (!data)
        return platform::Failure{data.error()};
    auto microblog = MicroblogSample::build(*data);
    if (!microblog)
        return platform::Failure{microblog.error()};
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SampleSite>(
        new SampleSite(std::move(*data), std::move(*microblog), std::move(options)));
}

void registerSampleSite(Server& server, std::shared_ptr<const SampleSite> site) {
    registerDistrictEndpoints(server, site);
    registerDistrictPages(server, site);
    registerSamplePictures(server, site);
    registerNewspaperPages(server, site);
    registerWeatherService(server, site);
    registerVideoStream(server, site);
    registerForumSite(server, site);
    registerSinaService(server, site);
    registerTencentService(server, site);
}

}  // namespace devserver
