#pragma once
// The pixel buffers of the layers' kept pictures (LayerContentCache), used again: a list
// scrolling lets go of the pictures of the rows that left the screen in one frame and makes
// pictures of about the same sizes for the rows that came in the next. Fresh memory costs a
// page fault for each of its pages the first time it is written (a 1.5 MB picture, some 0.8 ms
// of faults), so the buffers of pictures let go are kept, up to kKeptPictureBufferBytes in
// all, and a new picture takes one of about its size, cleared, instead of new memory.
//
// A buffer goes back when its surface is destroyed, that is when the last reference to the
// surface goes, so a picture still referenced elsewhere keeps its pixels. Buffers that no new
// picture took within kPictureBufferScreensKept screens (agePictureBuffers) are freed, and so
// are all of them when a screen goes away (releasePictureBuffersSoon). Any thread: a surface
// may be destroyed where the last reference to it goes (a bitmap's kept copies of its parts go
// with the bitmap, ImagePartCopies.h).

#include <cstddef>
#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// An ARGB32 image surface of `width` x `height` pixels, every pixel transparent, on a kept
// buffer of about its size when there is one, else on new memory. Null when the size is empty
// or the memory cannot be had. The caller owns the reference.
cairo_surface_t* createPictureSurface(int width, int height);

// The bytes of the buffers kept for new pictures, at most kKeptPictureBufferBytes.
inline constexpr std::size_t kKeptPictureBufferBytes = 8u << 20;
std::size_t keptPictureBufferBytes();

// Counts a screen drawn and frees the buffers that no picture took in the last
// kPictureBufferScreensKept screens; the renderer calls it after each screen.
inline constexpr std::uint64_t kPictureBufferScreensKept = 60;
void agePictureBuffers();

// Frees every kept buffer once the event being handled is over (posted to the main run loop):
// by then the pictures of a screen that went away have come back.
void releasePictureBuffersSoon();

}  // namespace platform
