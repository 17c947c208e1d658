#pragma once
// The video service's HLS stream: "/player/getM3U8/vid/<dept>/type/mp4/v.m3u8" for every video
// of the "视频" list, and its segments beside it ("segment0.ts", ...). The stream is one short
// film of a generated test picture with a tone, made by ffmpeg (H.264 and AAC in MPEG-TS, two
// seconds a segment) into the site's cache folder the first time a playlist is asked for, and
// kept there for later runs. A dept that is no video, or a file name that is not the playlist or
// a segment, answers 404; ffmpeg missing or failing answers 503 with its reason.

#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Result.h"

namespace devserver {

class Server;
class SampleSite;

class VideoStream final {
  public:
    explicit VideoStream(std::string cacheDir);

    // The folder holding "v.m3u8" and the segments, made on the first call.
    platform::Result<std::string> folder();

  private:
    std::mutex mutex_;
    std::string cacheDir_;
    std::string folder_;  // "" until made
};

// $XDG_CACHE_HOME/district-devserver, else ~/.cache/district-devserver, else a folder under
// the system's temporary folder.
std::string defaultCacheDir();

void registerVideoStream(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
