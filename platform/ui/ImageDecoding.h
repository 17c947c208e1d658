#pragma once
// A PNG bitmap decoding on a worker thread while the program goes on. Its pixel size is read
// from the file's header at once; `finish` hands over the bitmap, decoding it on the calling
// thread when no worker has begun it yet, or waiting for the worker that has. Whoever comes
// first decodes, once; nobody waits on a worker that never runs.
//
// Used by Image::imageNamed, so the resource pictures of a screen decode side by side while it
// is built, rather than one after another before its first frame.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class ImageDecoding final {
  public:
    // Null unless `data` starts as a PNG file with a sensible size.
    static std::shared_ptr<ImageDecoding> start(const std::vector<std::uint8_t>& data);
    ~ImageDecoding();
    ImageDecoding(const ImageDecoding&) = delete;
    ImageDecoding& operator=(const ImageDecoding&) = delete;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The premultiplied ARGB32 bitmap, owned by this object. Data that does not decode to its
    // header's size gives a transparent bitmap of that size. Any thread.
    cairo_surface_t* finish();

    ImageDecoding(std::vector<std::uint8_t> data, int width, int height);

  private:
    std::vector<std::uint8_t> data_;
    int width_;
    int height_;
    std::once_flag once_;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform
