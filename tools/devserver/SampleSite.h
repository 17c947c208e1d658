#pragma once
// devserver::SampleSite: the district's sample site, every outside interface of the app served
// from one SampleData: the district query endpoints, the mailbox, the article, service-hall,
// overview and book pages, pictures, newspaper PDFs, the weather and video services and the
// forum. Handlers only read the site, so connection threads share it without locks (the
// picture, PDF and video caches inside keep their own).
//
//     auto site = devserver::SampleSite::load(options);   // reads options.dataDir
//     if (!site) { ... site.error() ... }
//     devserver::registerSampleSite(server, *site);       // the site outlives the server
//
// Addresses in rows and pages start with options.publicBaseUrl, or the server's own base URL.

#include <memory>
#include <string>

#include "platform/foundation/Result.h"
#include "tools/devserver/SampleData.h"
#include "tools/devserver/SampleSiteOptions.h"

namespace devserver {

class Server;
class PictureCache;
class NewspaperPdfCache;
class VideoStream;
class SinaService;
class TencentService;
struct MicroblogSample;

class SampleSite final {
  public:
    static platform::Result<std::shared_ptr<SampleSite>> load(SampleSiteOptions options);
    ~SampleSite();

    const SampleData& data() const { return data_; }
    const SampleSiteOptions& options() const { return options_; }

    // The caches of drawn pictures, rendered newspaper pages and the video stream.
    PictureCache& pictures() const { return *pictures_; }
    NewspaperPdfCache& newspapers() const { return *newspapers_; }
    VideoStream& video() const { return *video_; }

    // The microblog stand-ins' sample content and their state (tokens, what was posted).
    const MicroblogSample& microblog() const { return *microblog_; }
    SinaService& sina() const { return *sina_; }
    TencentService& tencent() const { return *tencent_; }

  private:
    SampleSite(SampleData data, MicroblogSample microblog, SampleSiteOptions options);

    SampleData data_;
    SampleSiteOptions options_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<NewspaperPdfCache> newspapers_;
    std::unique_ptr<VideoStream> video_;
    std::unique_ptr<MicroblogSample> microblog_;
    std::unique_ptr<SinaService> sina_;
    std::unique_ptr<TencentService> tencent_;
};

// Registers every route of the site on `server`; `site` must outlive the server's serving.
void registerSampleSite(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
