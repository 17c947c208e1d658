/*
 * Turns picture data into frames, going over a GIF twice: `outlineGif` walks its blocks for delays
 * and the loop count, then gdk-pixbuf composites the pixels. The number of complete image blocks
 * limits the second pass, and each frame pairs the iterator's current picture with the outline's
 * delay at the same index. Data without a GIF's opening letters becomes a single frame through
 * `Image::imageWithData`.
 */
#include "platform/ui/ImageFrames.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/ui/PixbufLoader.h"
#include "platform/ui/PixbufSurface.h"

namespace platform {

namespace {

// What the GIF's block structure tells: one entry per image block, with the delay of the
// graphic control block before it, and the loop count of the application block.
struct GifOutline {
    std::vector<double> delays;
    int loopCount = 1;
};

// `pos` is the next unread byte. Data that ends early or holds an unknown block stops the walk,
// and the frames found so far are kept.
std::optional<GifOutline> outlineGif(const Bytes& d) {
    if (d.size() < 13 || d[0] != 'G' || d[1] != 'I' || d[2] != 'F')
        return std::nullopt;
    GifOutline outline;
    std::size_t pos = 13;
    // The low three bits give the colour table's size: 7 means 256 colours of three bytes, so 768
    // bytes are skipped.
    if (d[10] & 0x80)
        pos += 3u * (1u << ((d[10] & 7) + 1));
    auto skipSubBlocks = [&d, &pos]() {
        // Each sub-block starts with its length, and a length of 0 ends the run. If the data ends
        // before that 0, the last step leaves `pos` beyond the size, which the image branch below
        // tests for.
        while (pos < d.size() && d[pos] != 0)
            pos += 1 + d[pos];
        ++pos;
    };
    double pendingDelay = 0;
    while (pos < d.size()) {
        std::uint8_t block = d[pos++];
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            if (pos >= d.size())
                break;
            std::uint8_t label = d[pos++];
            if (label == 0xF9 && pos + 4 < d.size() && d[pos] >= 4) {
                // Hundredths of a second, low byte first: bytes 10 and 0 give 0.1 seconds.
                pendingDelay = (d[pos + 2] | (d[pos + 3] << 8)) / 100.0;
            } else if (label == 0xFF && pos + 16 < d.size() && d[pos] == 11 &&
                       std::string_view(reinterpret_cast<const char*>(&d[pos + 1]), 11) ==
                           "NETSCAPE2.0" &&
                       d[pos + 12] >= 3 && d[pos + 13] == 1) {
                outline.loopCount = d[pos + 14] | (d[pos + 15] << 8);
            }
            // The reads above look ahead without moving `pos`, so it still stands on the first
            // sub-block's length, and unrecognised extensions are passed over the same way.
            skipSubBlocks();
        } else if (block == 0x2C) {
            if (pos + 9 > d.size())
                break;
            std::uint8_t packed = d[pos + 8];
            pos += 9;
            if (packed & 0x80)
                pos += 3u * (1u << ((packed & 7) + 1));
            ++pos;  // LZW minimum code size
            if (pos > d.size())
                break;
            skipSubBlocks();
            if (pos > d.size())
                break;  // image data cut short
            outline.delays.push_back(pendingDelay);
            // A delay serves only the next image, so one without its own control block gets 0.
            pendingDelay = 0;
        } else {
            break;
        }
    }
    return outline;
}

GdkPixbufAnimation* decodeAnimation(const Bytes& data) {
    GdkPixbufLoader* loader = pixbuf::loadWhole(data);
    if (!loader)
        return nullptr;
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
    // The loader owns the animation, so a reference of our own keeps it alive once the loader is
    // released.
    if (animation)
        g_object_ref(animation);
    g_object_unref(loader);
    return animation;
}

}  // namespace

ImageFrames ImageFrames::decode(const Bytes& data, double scale) {
    ImageFrames result;
    if (data.empty())
        return result;
    std::optional<GifOutline> outline = outlineGif(data);
    if (!outline) {
        if (ImagePtr image = Image::imageWithData(data, scale))
            result.frames_.push_back({image, 0});
        return result;
    }
    if (outline->delays.empty())
        return result;
    GdkPixbufAnimation* animation = decodeAnimation(data);
    if (!animation)
        return result;
    result.loopCount_ = outline->loopCount;

    // The animation iterator composites each frame over the earlier ones; walking it with the
    // decoder's own delays lands exactly on the start of every frame in turn.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal time = {0, 0};
    // Time here is a counter starting at zero, not the clock, so the walk never waits for a frame
    // to fall due.
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &time);
    for (std::size_t i = 0; i < outline->delays.size(); ++i) {
        cairo_surface_t* surface =
            pixbuf::surfaceFromPixbuf(gdk_pixbuf_animation_iter_get_pixbuf(iter));
        if (!surface)
            break;
        result.frames_.push_back(
            {Image::imageWithCairoSurface(surface, scale), outline->delays[i]});
        cairo_surface_destroy(surface);
        // The decoder's delay only drives the walk; the frame stored above carries the file's own.
        int delayMs = gdk_pixbuf_animation_iter_get_delay_time(iter);
        if (delayMs < 0)
            break;  // a still picture, or the last frame of a finite animation
        // Milliseconds to microseconds: a delay of 100 moves the time on by 100000.
        g_time_val_add(&time, static_cast<glong>(delayMs) * 1000);
        gdk_pixbuf_animation_iter_advance(iter, &time);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(iter);
    g_object_unref(animation);
    return result;
}

ImageFrames ImageFrames::decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(data);
}

ImagePtr ImageFrames::imageAtIndex(std::size_t index) const {
    return index < frames_.size() ? frames_[index].image : nullptr;
}

// An index out of range gives 0, the same as a frame without a delay.
double ImageFrames::delayAtIndex(std::size_t index) const {
    return index < frames_.size() ? frames_[index].delaySeconds : 0;
}

}  // namespace platform
