/*
 * Draws the site's PNG and GIF pictures on request and answers them over HTTP. The handlers for
 * PNGs take the rest of the path apart, answer 404 when a part does not fit, and otherwise ask the
 * site's PictureCache for the bytes, passing a function that draws them on a miss. The PNG
 * functions hash a seed text, so one id gets the same colours and skyline in every run. They take
 * drawingLock() themselves, inside the cache's own lock, so a caller must not already hold it.
 */
#include "tools/devserver/SamplePictures.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "tools/devserver/GifWriter.h"
#include "tools/devserver/SampleAddresses.h"
#include "tools/devserver/SampleDrawing.h"
#include "tools/devserver/SampleSite.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

// FNV-1a over the bytes, in unsigned 32-bit arithmetic that wraps on overflow. The result depends
// on the text alone, whereas std::hash may differ between library builds. Empty text gives the
// starting value.
std::uint32_t hashOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

struct Rgb {
    double r, g, b;
};

// The flat district palette: blues and greens with a warm accent.
const Rgb kSkies[] = {{0.36, 0.62, 0.87},
                      {0.29, 0.55, 0.80},
                      {0.45, 0.70, 0.90},
                      {0.95, 0.72, 0.45},
                      {0.40, 0.66, 0.78}};
// The order matters: drawAvatarPng() picks from the first three alone, because its white initial
// would hardly show on the near-white fourth.
const Rgb kBuildings[] = {{0.11, 0.37, 0.66},
                          {0.16, 0.45, 0.70},
                          {0.20, 0.55, 0.52},
                          {0.93, 0.95, 0.97},
                          {0.24, 0.31, 0.45}};

void setColour(cairo_t* cr, const Rgb& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

// Cairo may call this several times for one picture; `closure` is the string that pngOf() passed
// in, and the pieces are joined in order.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string pngOf(cairo_surface_t* surface) {
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    return png;
}

// Paints back to front, each step covering the one before: sky, sun, far towers, near towers,
// ground. `width` must be positive, since the tower loop advances by a share of it.
void drawScene(cairo_t* cr, int width, int height, std::uint32_t seed) {
    const Rgb& sky = kSkies[seed % std::size(kSkies)];
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, sky.r * 0.85, sky.g * 0.9, sky.b);
    // The sky gets lighter towards the bottom. The warm sky's red would reach 0.95 + 0.35 = 1.30,
    // so the sums are held at 1.
    cairo_pattern_add_color_stop_rgb(gradient, 1, std::min(1.0, sky.r + 0.35),
                                     std::min(1.0, sky.g + 0.25), std::min(1.0, sky.b + 0.1));
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    // The sun.
    cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.9);
    // One of seven places between 0.15 and 0.75 of the width: seed 10 gives 10 % 7 = 3, so 0.15 +
    // 0.3 = 0.45.
    cairo_arc(cr, width * (0.15 + (seed % 7) * 0.1), height * 0.25, height * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    // The skyline: two rows of towers.
    std::uint32_t state = seed;
    for (int row = 0; row < 2; ++row) {
        double x = -5;
        while (x < width) {
            // One step of a linear congruential generator per tower; the shifts take width, height
            // and colour from different bits of it. The state runs on into the second row, so that
            // row does not repeat the first.
            state = state * 1103515245u + 12345u;
            double w = width * (0.05 + (state >> 16) % 60 / 1000.0);
            // Towers in the faint back row stand 0.22 to 0.649 of the height, those in the solid
            // front row 0.15 to 0.4425, so the back row can show above the front one.
            double h = height * (0.2 + (state >> 8) % 40 / 100.0) * (row == 0 ? 1.1 : 0.75);
            setColour(cr, kBuildings[(state >> 4) % std::size(kBuildings)], row == 0 ? 0.55 : 1.0);
            cairo_rectangle(cr, x, height - h, w, h);
            cairo_fill(cr);
            x += w + width * 0.01;
        }
    }
    // Green ground.
    cairo_set_source_rgb(cr, 0.30, 0.62, 0.38);
    cairo_rectangle(cr, 0, height * 0.92, width, height * 0.08);
    cairo_fill(cr);
}

}  // namespace

// The lock is held while `draw` runs, so two threads asking for one new key draw it once; requests
// for other keys wait as well. `draw` must not call get() on the same cache, which would lock the
// mutex twice. If it throws, nothing is stored and the next request tries again. Entries are not
// removed.
std::string PictureCache::get(const std::string& key, const std::function<std::string()>& draw) {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(key);
    if (found == pictures_.end())
        found = pictures_.emplace(key, draw()).first;
    return found->second;
}

std::string drawScenePng(int width, int height, std::string_view seed, std::string_view caption) {
    auto lock = drawingLock();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    drawScene(cr, width, height, hashOf(seed));
    if (!caption.empty()) {
        // Everything on the band scales with it. An album cover 210 high has a band of 33.6, text
        // of size 18.48 and a side margin of 10.08; below a height of 87.5 the band stays at 14.
        double band = std::max(14.0, height * 0.16);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_rectangle(cr, 0, height - band, width, band);
        cairo_fill(cr);
        drawText(cr, caption,
                 {.x = band * 0.3,
                  .y = height - band * 0.88,
                  .width = width - band * 0.6,
                  .size = band * 0.55,
                  .oneLine = true,
                  .red = 1,
                  .green = 1,
                  .blue = 1});
    }
    // The surface holds its own reference, so its pixels are still there for pngOf() after the
    // context is gone.
    cairo_destroy(cr);
    std::string png = pngOf(surface);
    cairo_surface_destroy(surface);
    return png;
}

std::string drawAvatarPng(int size, std::string_view seed, std::string_view name) {
    auto lock = drawingLock();
    // ARGB32 starts out fully transparent, so the corners outside the circle stay see-through.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    std::uint32_t hash = hashOf(seed);
    setColour(cr, kBuildings[hash % 3]);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    std::string_view text = name.empty() ? seed : name;
    // The first UTF-8 character.
    size_t length = text.empty() ? 0 : 1;
    // Bytes of the form 10xxxxxx continue a character. For "标题" the length grows from 1 to 3 and
    // stops at the lead byte of the second character, so no character is cut in half.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
        ++length;
    drawText(cr, text.substr(0, length),
             {.x = size * 0.22,
              .y = size * 0.16,
              .width = size * 0.7,
              .size = size * 0.5,
              .bold = true,
              .oneLine = true,
              .red = 1,
              .green = 1,
              .blue = 1});
    cairo_destroy(cr);
    std::string png = pngOf(surface);
    cairo_surface_destroy(surface);
    return png;
}

// Writes palette indexes straight into the frames without Cairo or Pango, so it needs no
// drawingLock(). Each frame turns the pattern a quarter further.
std::string drawAnimatedGif() {
    constexpr int kSize = 64;
    const std::vector<GifColour> palette = {
        {255, 255, 255}, {29, 95, 168}, {77, 158, 97}, {240, 180, 80}};
    std::vector<std::vector<std::uint8_t>> frames;
    for (int frame = 0; frame < 4; ++frame) {
        std::vector<std::uint8_t> pixels(kSize * kSize, 0);
        double angle = frame * M_PI / 2;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The half pixel puts the centre between pixels 31 and 32, at distances -0.5 and
                // 0.5, which keeps the emblem symmetric.
                double dx = x - kSize / 2.0 + 0.5, dy = y - kSize / 2.0 + 0.5;
                double r = std::hypot(dx, dy);
                double a = std::atan2(dy, dx) - angle;
                // atan2 less the angle can be as low as -2.5 pi, and fmod keeps the sign of its
                // input. Adding 4 pi first makes the value positive, so the result lies in 0 to 2
                // pi.
                a = std::fmod(a + 4 * M_PI, 2 * M_PI);
                // A disc of radius 8, then two coloured quarters out to 28; the other half shows
                // only a rim beyond 24. Pixels further out keep index 0, the background.
                if (r < 8)
                    pixels[y * kSize + x] = 3;
                else if (r < 28)
                    pixels[y * kSize + x] = a < M_PI / 2 ? 1 : (a < M_PI ? 2 : (r > 24 ? 1 : 0));
            }
        }
        frames.push_back(std::move(pixels));
    }
    return encodeGif(kSize, kSize, palette, frames, 25);
}

namespace {

bool isSafeId(std::string_view id) {
    // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

struct PictureKind {
    std::string_view kind;
    int width, height;
};
constexpr PictureKind kKinds[] = {
    {"thumb", 172, 116}, {"banner", 640, 280}, {"album", 266, 210},
    {"photo", 600, 282}, {"book", 120, 154},
};

// The caption of a picture of the content, or nothing when the content has no such picture.
std::optional<std::string> captionOf(const SampleData& data, std::string_view kind,
                                     std::string_view id) {
    if (kind == "thumb" || kind == "banner") {
        // Untitled: the app lays the news title over its banner itself.
        if (data.newsItem(id))
            return std::string();
    } else if (kind == "album") {
        for (const auto& album : data.albums()) {
            // Compared as text, so only the plain decimal form matches: "7" finds album 7, "07"
            // does not.
            if (std::to_string(album.id) == id)
                return album.title;
        }
    } else if (kind == "photo") {
        for (const auto& album : data.albums()) {
            for (const auto& photo : album.photos) {
                if (photo.key == id)
                    return photo.title;
            }
        }
    } else if (kind == "book") {
        if (const Book* book = data.book(id))
            return book->title;
    }
    // Reached for an unknown kind as well as an unknown id. Callers must tell this from an empty
    // caption, which means a picture without a band.
    return std::nullopt;
}

void notFound(Response& response) {
    response.status = 404;
    response.body = "no such picture";
}

void answerPng(Response& response, std::string png) {
    response.setContent(std::move(png), "image/png");
}

}  // namespace

void registerSamplePictures(Server& server, std::shared_ptr<const SampleSite> site) {
    server.route("GET", std::string(addresses::kAnimatedPicture),
                 [site](const Request& request, Response& response) {
                     response.setContent(site->pictures().get(request.path, drawAnimatedGif),
                                         "image/gif");
                 });
    server.routePrefix(
        "GET", std::string(addresses::kPicturePrefix),
        [site](const Request& request, Response& response) {
            std::string_view rest =
                std::string_view(request.path).substr(addresses::kPicturePrefix.size());
            size_t slash = rest.find('/');
            // Five is the slash plus ".png". With "album/7.png" the slash is at 5 and the size is
            // 11, so the id below has 11 - 5 - 5 = 1 character, "7".
            if (slash == std::string_view::npos || rest.size() < slash + 5 ||
                rest.substr(rest.size() - 4) != ".png")
                return notFound(response);
            std::string_view kind = rest.substr(0, slash);
            std::string_view id = rest.substr(slash + 1, rest.size() - slash - 5);
            // Stays null for a kind not in the table; the caption is then not looked up and the
            // answer is 404.
            const PictureKind* size = nullptr;
            for (const auto& known : kKinds) {
                if (known.kind == kind)
                    size = &known;
            }
            auto caption = size ? captionOf(site->data(), kind, id) : std::nullopt;
            if (!caption)
                return notFound(response);
            // The function captures by reference, which holds because get() runs it before
            // returning, if at all. The id was checked above, so unknown ids do not add entries to
            // the cache.
            answerPng(response, site->pictures().get(request.path, [&] {
                return drawScenePng(size->width, size->height, id, *caption);
            }));
        });
    server.routePrefix(
        "GET", std::string(addresses::kAvatarPrefix),
        [site](const Request& request, Response& response) {
            std::string_view rest =
                std::string_view(request.path).substr(addresses::kAvatarPrefix.size());
            // 0 marks a size that is not offered and leads to the 404 below.
            int size = rest.substr(0, 3) == "50/" ? 50 : rest.substr(0, 4) == "180/" ? 180 : 0;
            std::string_view file = rest.substr(size == 50 ? 3 : 4);
            // The length check has to come before the suffix is cut, since size() - 4 would wrap
            // around on a shorter name. Five characters leave at least one for the id.
            if (size == 0 || file.size() < 5 || file.substr(file.size() - 4) != ".png" ||
                !isSafeId(file.substr(0, file.size() - 4)))
                return notFound(response);
            std::string_view id = file.substr(0, file.size() - 4);
            // No name is passed, so the initial on the avatar comes from the id.
            answerPng(response, site->pictures().get(request.path,
                                                     [&] { return drawAvatarPng(size, id, {}); }));
        });
    server.routePrefix(
        "GET", std::string(addresses::kTencentPicturePrefix),
        [site](const Request& request, Response& response) {
            std::string_view rest =
                std::string_view(request.path).substr(addresses::kTencentPicturePrefix.size());
            // The last slash separates the width; an id with a slash of its own then fails
            // isSafeId().
            size_t slash = rest.rfind('/');
            if (slash == std::string_view::npos)
                return notFound(response);
            std::string_view id = rest.substr(0, slash);
            std::string_view width = rest.substr(slash + 1);
            int w = width == "120" ? 120 : width == "160" ? 160 : width == "460" ? 460 : 0;
            if (w == 0 || !isSafeId(id))
                return notFound(response);
            answerPng(response, site->pictures().get(request.path, [&] {
                // Always 4:3, so the widths 120, 160 and 460 give heights of 90, 120 and 345.
                return drawScenePng(w, w * 3 / 4, id, {});
            }));
        });
}

}  // namespace devserver
