#include "platform/ui/ImagePartCopies.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/ui/PictureBuffers.h"

namespace platform {

namespace {

// One axis of a part: a run of source pixels and the run of user space it fills.
struct Axis {
    double source, sourceLength, dest, destLength;
};

// A part of the bitmap at a device size.
struct CopyKey {
    double sourceX, sourceY, sourceWidth, sourceHeight;
    int width, height;
    bool flipX, flipY;
    bool operator==(const CopyKey&) const = default;
};

struct KeptCopy {
    CopyKey key;
    cairo_surface_t* surface;
    std::uint64_t usedInScreen;
};

// Whether a part (whole pixels of the bitmap) is one opaque colour, and which.
struct PartColour {
    int x, y, width, height;
    std::optional<std::uint32_t> colour;
};

std::size_t copyBytes(cairo_surface_t* copy) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(copy)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(copy));
}

// Every store alive, for releaseUnusedImageCopies. A bitmap may go on any thread, so the list
// has a lock; the stores' contents are the main thread's.
struct KeptParts;
std::mutex storesLock;
std::unordered_set<KeptParts*> stores;
std::uint64_t screenRound = 0;  // main thread
// The pixel bytes of every copy kept, at most kKeptByteLimit but for the copy just made.
constexpr std::size_t kKeptByteLimit = 4u << 20;
std::size_t keptBytes = 0;     // under storesLock
std::uint64_t copiesMade = 0;  // main thread

struct KeptParts {
    static constexpr std::size_t kCopyLimit = 16;
    static constexpr std::size_t kColourLimit = 32;
    std::vector<KeptCopy> copies;     // most recently used last
    std::vector<CopyKey> seen;        // drawn once without a copy, most recent last
    std::vector<PartColour> colours;  // most recently found last

    KeptParts() {
        std::lock_guard<std::mutex> hold(storesLock);
        stores.insert(this);
    }
    ~KeptParts() {
        std::lock_guard<std::mutex> hold(storesLock);
        stores.erase(this);
        for (KeptCopy& c : copies) {
            keptBytes -= copyBytes(c.surface);
            cairo_surface_destroy(c.surface);
        }
    }
    KeptParts(const KeptParts&) = delete;
    KeptParts& operator=(const KeptParts&) = delete;
};

const cairo_user_data_key_t kKeptPartsKey{};

KeptParts* keptParts(cairo_surface_t* surface) {
    auto* kept = static_cast<KeptParts*>(cairo_surface_get_user_data(surface, &kKeptPartsKey));
    if (kept)
        return kept;
    kept = new KeptParts;
    if (cairo_surface_set_user_data(surface, &kKeptPartsKey, kept, [](void* p) {
            delete static_cast<KeptParts*>(p);
        }) != CAIRO_STATUS_SUCCESS) {
        delete kept;
        return nullptr;
    }
    return kept;
}

// Where a part lands in device space, on whole pixels: each edge at the nearest pixel boundary,
// so parts that meet in user space meet on the screen.
struct PixelRect {
    int x, y, width, height;
    bool flipX, flipY;
};

std::optional<PixelRect> onPixels(const cairo_matrix_t& m, const Axis& x, const Axis& y) {
    // A half turn made of a rotation leaves rounding dust off the diagonal.
    constexpr double kDust = 1e-12;
    if (m.xx == 0 || m.yy == 0 || std::fabs(m.xy) > kDust * std::fabs(m.xx) ||
        std::fabs(m.yx) > kDust * std::fabs(m.yy)) {
        return std::nullopt;
    }
    double x0 = m.xx * x.dest + m.x0, x1 = m.xx * (x.dest + x.destLength) + m.x0;
    double y0 = m.yy * y.dest + m.y0, y1 = m.yy * (y.dest + y.destLength) + m.y0;
    constexpr double kFar = 1 << 24;
    for (double v : {x0, x1, y0, y1}) {
        if (!(std::fabs(v) < kFar))
            return std::nullopt;
    }
    auto edge = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    int left = edge(std::min(x0, x1)), right = edge(std::max(x0, x1));
    int top = edge(std::min(y0, y1)), bottom = edge(std::max(y0, y1));
    if (right <= left || bottom <= top)
        return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top, m.xx < 0, m.yy < 0};
}

bool isWhole(double v) {
    return v == std::floor(v);
}

// The part's one opaque colour (premultiplied 0xAARRGGBB), when all its pixels are that colour.
std::optional<std::uint32_t> partColour(KeptParts& kept, cairo_surface_t* surface, const Axis& x,
                                        const Axis& y) {
    if (!isWhole(x.source) || !isWhole(y.source) || !isWhole(x.sourceLength) ||
        !isWhole(y.sourceLength)) {
        return std::nullopt;
    }
    const int px = static_cast<int>(x.source), py = static_cast<int>(y.source);
    const int pw = static_cast<int>(x.sourceLength), ph = static_cast<int>(y.sourceLength);
    auto& colours = kept.colours;
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        if (it->x == px && it->y == py && it->width == pw && it->height == ph)
            return it->colour;
    }
    std::optional<std::uint32_t> colour;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (data && px >= 0 && py >= 0 && px + pw <= cairo_image_surface_get_width(surface) &&
        py + ph <= cairo_image_surface_get_height(surface)) {
        const std::uint32_t first = reinterpret_cast<const std::uint32_t*>(
            data + static_cast<std::ptrdiff_t>(py) * stride)[px];
        bool same = (first >> 24) == 0xFF;
        for (int row = py; same && row < py + ph; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                data + static_cast<std::ptrdiff_t>(row) * stride);
            same = std::all_of(line + px, line + px + pw,
                               [first](std::uint32_t p) { return p == first; });
        }
        if (same)
            colour = first;
    }
    if (colours.size() >= KeptParts::kColourLimit)
        colours.erase(colours.begin());
    colours.push_back({px, py, pw, ph, colour});
    return colour;
}

// Fills `to` (device pixels) with the part filtered to its size, padded at its own edges, as
// drawing straight from the bitmap filters it.
void filterInto(cairo_t* cr, cairo_surface_t* surface, const Axis& x, const Axis& y,
                const PixelRect& to, double alpha) {
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, x.source, y.source,
                                                               x.sourceLength, y.sourceLength);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_clip(cr);
    cairo_translate(cr, to.flipX ? to.x + to.width : to.x, to.flipY ? to.y + to.height : to.y);
    cairo_scale(cr, (to.flipX ? -1 : 1) * to.width / x.sourceLength,
                (to.flipY ? -1 : 1) * to.height / y.sourceLength);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
    cairo_restore(cr);
    cairo_surface_destroy(part);
}

// Destroys a kept copy; the caller holds storesLock.
std::vector<KeptCopy>::iterator letGo(KeptParts& kept, std::vector<KeptCopy>::iterator copy) {
    keptBytes -= copyBytes(copy->surface);
    cairo_surface_destroy(copy->surface);
    return kept.copies.erase(copy);
}

// The part scaled (and flipped) to `to`'s size: made when the same size is drawn a second time
// (a size drawn once, as each step of a pinch, is filtered in place and keeps nothing); null
// when there is no copy.
cairo_surface_t* keptCopy(KeptParts& kept, cairo_surface_t* surface, const Axis& x, const Axis& y,
                          const PixelRect& to) {
    const CopyKey key{x.source, y.source,  x.sourceLength, y.sourceLength,
                      to.width, to.height, to.flipX,       to.flipY};
    auto& copies = kept.copies;
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->key == key) {
            it->usedInScreen = screenRound;
            std::rotate(it, it + 1, copies.end());
            return copies.back().surface;
        }
    }
    auto& seen = kept.seen;
    if (auto it = std::find(seen.begin(), seen.end(), key); it != seen.end()) {
        seen.erase(it);
    } else {
        if (seen.size() >= KeptParts::kCopyLimit)
            seen.erase(seen.begin());
        seen.push_back(key);
        return nullptr;
    }
    // On the buffer of a picture or copy let go, its pages already the process's own.
    cairo_surface_t* copy = createPictureSurface(to.width, to.height);
    if (!copy)
        return nullptr;
    cairo_t* c = cairo_create(copy);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    filterInto(c, surface, x, y, {0, 0, to.width, to.height, to.flipX, to.flipY}, 1);
    cairo_destroy(c);
    ++copiesMade;
    std::lock_guard<std::mutex> hold(storesLock);
    if (copies.size() >= KeptParts::kCopyLimit)
        letGo(kept, copies.begin());
    copies.push_back({key, copy, screenRound});
    keptBytes += copyBytes(copy);
    // Over the budget: the copies drawn longest ago go first, the new one last of all.
    while (keptBytes > kKeptByteLimit) {
        KeptParts* oldestStore = nullptr;
        std::vector<KeptCopy>::iterator oldest;
        for (KeptParts* store : stores) {
            for (auto it = store->copies.begin(); it != store->copies.end(); ++it) {
                if (it->surface != copy &&
                    (!oldestStore || it->usedInScreen < oldest->usedInScreen)) {
                    oldestStore = store;
                    oldest = it;
                }
            }
        }
        if (!oldestStore)
            break;
        letGo(*oldestStore, oldest);
    }
    return copy;
}

// Copies `source` into `to` unfiltered, its pixel (sourceX, sourceY) on the rectangle's first.
void copyPixels(cairo_t* cr, cairo_surface_t* source, double sourceX, double sourceY,
                const PixelRect& to, double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, to.x - sourceX, to.y - sourceY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
    cairo_restore(cr);
}

void fillPixels(cairo_t* cr, std::uint32_t colour, const PixelRect& to, double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                          (colour & 0xFF) / 255.0, std::min(alpha, 1.0));
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Parts larger than this many device pixels keep no copy; they are filtered in place each time.
constexpr double kMaxCopyPixels = 1024.0 * 1024;

bool drawOnPixels(cairo_t* cr, cairo_surface_t* surface, const Axis& x, const Axis& y,
                  double alpha) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    std::optional<PixelRect> to = onPixels(ctm, x, y);
    if (!to)
        return false;
    const bool flipped = to->flipX || to->flipY;
    if (!flipped && isWhole(x.source) && isWhole(y.source) && to->width == x.sourceLength &&
        to->height == y.sourceLength) {
        copyPixels(cr, surface, x.source, y.source, *to, alpha);
        return true;
    }
    KeptParts* kept = keptParts(surface);
    if (!kept)
        return false;
    if (std::optional<std::uint32_t> colour = partColour(*kept, surface, x, y)) {
        fillPixels(cr, *colour, *to, alpha);
        return true;
    }
    cairo_surface_t* copy = static_cast<double>(to->width) * to->height <= kMaxCopyPixels
                                ? keptCopy(*kept, surface, x, y, *to)
                                : nullptr;
    if (copy)
        copyPixels(cr, copy, 0, 0, *to, alpha);
    else
        filterInto(cr, surface, x, y, *to, alpha);
    return true;
}

}  // namespace

bool drawImagePartOnPixels(cairo_t* cr, cairo_surface_t* bitmap, const ImagePart& part,
                           double alpha) {
    return drawOnPixels(cr, bitmap, {part.sourceX, part.sourceWidth, part.destX, part.destWidth},
                        {part.sourceY, part.sourceHeight, part.destY, part.destHeight}, alpha);
}

void releaseUnusedImageCopies() {
    ++screenRound;
    std::lock_guard<std::mutex> hold(storesLock);
    for (KeptParts* kept : stores) {
        for (auto it = kept->copies.begin(); it != kept->copies.end();) {
            if (screenRound - it->usedInScreen > kScreensKept)
                it = letGo(*kept, it);
            else
                ++it;
        }
    }
}

std::uint64_t keptImageCopiesMade() {
    return copiesMade;
}

std::size_t keptImageCopyCount(const Image& image) {
    cairo_surface_t* surface = image.cairoSurface();
    auto* kept = static_cast<KeptParts*>(cairo_surface_get_user_data(surface, &kKeptPartsKey));
    return kept ? kept->copies.size() : 0;
}

}  // namespace platform
