/*
 * Reads a PNG's size from its header at once, then decodes its pixels a single time, on whichever
 * thread gets there first. `start` queues a weak reference with a small pool of workers; a worker
 * and a user of the pixels both go through `finish`, whose once flag lets one caller decode while
 * the others wait. The pool's queue, idle count and stop flag are guarded by its mutex, which is
 * released while a picture decodes.
 */
#include "platform/ui/ImageDecoding.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <thread>

#include "platform/ui/PixbufLoader.h"
#include "platform/ui/PixbufSurface.h"

namespace platform {

namespace {

// The width and height of a PNG's IHDR chunk, which the format puts first.
bool pngSize(const std::vector<std::uint8_t>& data, int& width, int& height) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature (8 bytes), chunk length (4) and chunk type (4) put the width at byte 16 and the
    // height at 20, both big-endian, so 24 bytes are the least needed.
    if (data.size() < 24 || std::memcmp(data.data(), kSignature, 8) != 0 ||
        std::memcmp(data.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    auto read32 = [&data](std::size_t at) {
        return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
               (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
    };
    std::uint32_t w = read32(16), h = read32(20);
    // Cairo's own limit for an image surface.
    if (w == 0 || h == 0 || w > 32767 || h > 32767)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

cairo_surface_t* decode(const std::vector<std::uint8_t>& data, int width, int height) {
    cairo_surface_t* surface = nullptr;
    if (GdkPixbufLoader* loader = pixbuf::loadWhole(data)) {
        if (GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader))
            surface = pixbuf::surfaceFromPixbuf(decoded);
        // The pixbuf belongs to the loader, so it is converted before the loader is let go.
        g_object_unref(loader);
    }
    if (surface && (cairo_image_surface_get_width(surface) != width ||
                    cairo_image_surface_get_height(surface) != height)) {
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    // Damaged data: the size promised, nothing drawn.
    return surface ? surface : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// The worker threads: a few, started with the first decoding, stopped and joined at the
// program's exit. Decodings whose images are gone by their turn are skipped.
class Workers final {
  public:
    static Workers& shared() {
        static Workers workers;
        return workers;
    }

    void add(std::weak_ptr<ImageDecoding> decoding) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(decoding));
            // A thread is added only when queued decodings outnumber idle threads: with one idle,
            // a single queued item starts none and a second one does.
            if (threads_.size() < maxThreads_ && queue_.size() > idle_)
                threads_.emplace_back([this] { run(); });
        }
        ready_.notify_one();
    }

    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        ready_.notify_all();
        threads_.clear();  // joins; a decoding under way ends first
    }

  private:
    // `hardware_concurrency` may report 0 when it cannot tell; the clamp still gives one thread.
    Workers() : maxThreads_(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) {}

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idle_;
            if (stopping_)
                return;
            // Null when the last owner has gone, which is how unwanted decodings are skipped.
            std::shared_ptr<ImageDecoding> next = queue_.front().lock();
            queue_.pop_front();
            lock.unlock();
            if (next)
                next->finish();
            // This may be the last reference, so it is dropped before the mutex is taken again;
            // otherwise the bitmap would be freed under the lock.
            next.reset();
            lock.lock();
        }
    }

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::weak_ptr<ImageDecoding>> queue_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace

std::shared_ptr<ImageDecoding> ImageDecoding::start(const std::vector<std::uint8_t>& data) {
    int width = 0, height = 0;
    if (!pngSize(data, width, height))
        return nullptr;
    auto decoding = std::make_shared<ImageDecoding>(data, width, height);
    Workers::shared().add(decoding);
    return decoding;
}

ImageDecoding::ImageDecoding(std::vector<std::uint8_t> data, int width, int height)
    : data_(std::move(data)), width_(width), height_(height) {}

ImageDecoding::~ImageDecoding() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

cairo_surface_t* ImageDecoding::finish() {
    std::call_once(once_, [this] {
        surface_ = decode(data_, width_, height_);
        // Swapping with an empty vector releases the file's bytes, where `clear` would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(data_);
    });
    return surface_;
}

}  // namespace platform
