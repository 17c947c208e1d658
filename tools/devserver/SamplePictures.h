#pragma once
// The sample site's pictures, drawn with Cairo and Pango in one flat style (sky, a district
// skyline, the caption on a band) and kept once drawn:
//   /pictures/thumb/<news id>.png     list thumbnails (172 x 116)
//   /pictures/banner/<news id>.png    top-news banner pictures (640 x 280)
//   /pictures/album/<album id>.png    album covers (266 x 210)
//   /pictures/photo/<photo key>.png   album photos (600 x 282)
//   /pictures/book/<book id>.png      book covers (120 x 154)
//   /pictures/animated.gif            a picture of four frames
//   /avatar/50/<id>.png, /avatar/180/<id>.png             account avatars, two sizes
//   /tencent/pic/<id>/120, /160, /460                     Tencent pictures by width
// An id the content does not hold (or, for avatars and Tencent pictures, one that is not
// letters, digits, '-' or '_') answers 404.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace devserver {

class Server;
class SampleSite;

// Drawn pictures by address, drawn once.
class PictureCache final {
  public:
    std::string get(const std::string& key, const std::function<std::string()>& draw);

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> pictures_;
};

// A PNG of a district scene of that size; `seed` picks the colours and the skyline, `caption`
// (may be empty) stands on a band at the bottom.
std::string drawScenePng(int width, int height, std::string_view seed, std::string_view caption);
// A round avatar with the first character of `name` (or of `seed`).
std::string drawAvatarPng(int size, std::string_view seed, std::string_view name);
// Four frames of a turning district emblem.
std::string drawAnimatedGif();

void registerSamplePictures(Server& server, std::shared_ptr<const SampleSite> site);

}  // namespace devserver
