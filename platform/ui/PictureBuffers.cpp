#include "platform/ui/PictureBuffers.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

struct Buffer {
    unsigned char* data = nullptr;
    std::size_t capacity = 0;
    std::uint64_t keptSince = 0;  // the screen it came back in
};

struct KeptBuffers {
    std::mutex lock;
    std::vector<Buffer> buffers;  // in the order they came back, the oldest first
    std::size_t bytes = 0;
    std::uint64_t screen = 0;
    bool releasePending = false;

    void freeAt(std::size_t index) {
        bytes -= buffers[index].capacity;
        std::free(buffers[index].data);
        buffers.erase(buffers.begin() + static_cast<std::ptrdiff_t>(index));
    }
};

// Never destroyed: a picture may be destroyed while the program ends.
KeptBuffers& kept() {
    static KeptBuffers* buffers = new KeptBuffers;
    return *buffers;
}

const cairo_user_data_key_t kBufferKey{};

// `bytes` rounded up to whole pages and to one of eight sizes in each doubling, so that the
// buffers of pictures of nearby sizes fit each other.
std::size_t capacityFor(std::size_t bytes) {
    std::size_t granule = 4096;
    while (granule * 16 <= bytes)
        granule *= 2;
    return (bytes + granule - 1) / granule * granule;
}

// The smallest kept buffer that holds `bytes` with at most a quarter more (of equals, the one
// that came back last, its pages the likeliest still in the processor's caches).
std::ptrdiff_t bestFit(const KeptBuffers& k, std::size_t bytes) {
    std::ptrdiff_t best = -1;
    for (std::size_t i = 0; i < k.buffers.size(); ++i) {
        const std::size_t c = k.buffers[i].capacity;
        if (c >= bytes && c <= bytes + bytes / 4 &&
            (best < 0 || c <= k.buffers[static_cast<std::size_t>(best)].capacity))
            best = static_cast<std::ptrdiff_t>(i);
    }
    return best;
}

void giveBack(void* p) {
    std::unique_ptr<Buffer> buffer(static_cast<Buffer*>(p));
    KeptBuffers& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    if (buffer->capacity > kKeptPictureBufferBytes) {
        std::free(buffer->data);
        return;
    }
    buffer->keptSince = k.screen;
    k.buffers.push_back(*buffer);
    k.bytes += buffer->capacity;
    while (k.bytes > kKeptPictureBufferBytes)
        k.freeAt(0);
}

}  // namespace

cairo_surface_t* createPictureSurface(int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0)
        return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    KeptBuffers& k = kept();
    auto buffer = std::make_unique<Buffer>();
    {
        std::lock_guard<std::mutex> hold(k.lock);
        if (std::ptrdiff_t i = bestFit(k, bytes); i >= 0) {
            *buffer = k.buffers[static_cast<std::size_t>(i)];
            k.bytes -= buffer->capacity;
            k.buffers.erase(k.buffers.begin() + i);
        }
    }
    if (buffer->data) {
        std::memset(buffer->data, 0, bytes);
    } else {
        buffer->capacity = capacityFor(bytes);
        buffer->data = static_cast<unsigned char*>(std::calloc(buffer->capacity, 1));
        if (!buffer->data)
            return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        buffer->data, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surface, &kBufferKey, buffer.get(), giveBack) ==
            CAIRO_STATUS_SUCCESS) {
        buffer.release();
        return surface;
    }
    cairo_surface_destroy(surface);
    giveBack(buffer.release());
    return nullptr;
}

std::size_t keptPictureBufferBytes() {
    KeptBuffers& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    return k.bytes;
}

void agePictureBuffers() {
    KeptBuffers& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    ++k.screen;
    // The oldest came back first.
    while (!k.buffers.empty() && k.screen - k.buffers.front().keptSince > kPictureBufferScreensKept)
        k.freeAt(0);
}

void releasePictureBuffersSoon() {
    KeptBuffers& k = kept();
    {
        std::lock_guard<std::mutex> hold(k.lock);
        if (k.releasePending)
            return;
        k.releasePending = true;
    }
    // The flag clears when the closure goes, run or dropped unrun (RunLoop::reset).
    auto pending = std::shared_ptr<KeptBuffers>(&k, [](KeptBuffers* p) {
        std::lock_guard<std::mutex> hold(p->lock);
        p->releasePending = false;
    });
    RunLoop::main().post([pending] {
        std::lock_guard<std::mutex> hold(pending->lock);
        while (!pending->buffers.empty())
            pending->freeAt(pending->buffers.size() - 1);
    });
}

}  // namespace platform
