#pragma once
// Parts of bitmaps as screens show them, kept with the bitmaps.
//
// An untiled part of a bitmap drawn with a scale, flips and a translation only (a screen, a
// list scrolling) lands on whole device pixels, each edge at the nearest pixel boundary so that
// parts meeting in user space meet on the screen: a picture mid-scroll shows at the nearest
// pixel, as the renderer's kept layer pictures do. It is copied there unfiltered: from the
// bitmap when its device size is its pixel size, else from a copy of the part scaled (and
// flipped) to that size, filtered once as direct drawing filters and kept on the bitmap (cairo
// user data: up to 16 copies a bitmap and 4 MB in all, those drawn longest ago let go first;
// none larger than 1024 x 1024 pixels, which are filtered in place each time), so later frames
// copy pixels instead of filtering them again.
// The copy is made the second time a size is drawn: the first drawing at a size filters the
// part in place, on the same pixels and to the same result, so sizes drawn once (each step of a
// pinch) keep nothing. A copy that no
// screen drew for a second (releaseUnusedImageCopies) is let go, so the copies kept are about
// those of what is on the screen, not of every picture that caches hold.
// A part whose pixels are all one opaque colour (the middle of most stretchable images) is
// filled with that colour and keeps no copy. The copies go when the bitmap goes.
// Main thread only: drawing is, so the kept copies need no lock.

#include <cstddef>
#include <cstdint>

#include "platform/ui/Image.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

struct ImagePart {
    double sourceX, sourceY, sourceWidth, sourceHeight;  // pixels of the bitmap
    double destX, destY, destWidth, destHeight;          // the current user space
};

// Draws `part` of `bitmap` at `alpha` as above; false, with nothing drawn, where the caller
// must filter it itself (a rotation or a skew, a part thinner than half a pixel).
bool drawImagePartOnPixels(cairo_t* cr, cairo_surface_t* bitmap, const ImagePart& part,
                           double alpha);

// Counts a screen drawn and lets go of the copies that the last kScreensKept screens did not
// draw; the renderer calls it after each screen.
inline constexpr std::uint64_t kScreensKept = 60;
void releaseUnusedImageCopies();

// The scaled copies made so far in this process, and those kept now with `image`'s bitmap.
std::uint64_t keptImageCopiesMade();
std::size_t keptImageCopyCount(const Image& image);

}  // namespace platform
