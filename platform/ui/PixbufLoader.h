#pragma once
// Runs encoded image bytes through a pixbuf loader, for the image decoders only.

#include <cstdint>
#include <vector>

typedef struct _GdkPixbufLoader GdkPixbufLoader;

namespace platform::pixbuf {

// A loader (one reference, the caller's) that took all of `data` and was closed with nothing
// missing or damaged; null when the bytes are not a whole image.
GdkPixbufLoader* loadWhole(const std::vector<std::uint8_t>& data);

}  // namespace platform::pixbuf
