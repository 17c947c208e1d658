// Nine-part drawing of resizable images, content-stretch drawing and tiled patterns, checked
// pixel by pixel.

#include "platform/ui/ImageDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/ImageContext.h"
#include "platform/ui/ImagePartCopies.h"

using namespace platform;

namespace {

// A bitmap from rows of 0xAARRGGBB words at `scale`.
ImagePtr pixels(const std::vector<std::vector<std::uint32_t>>& rows, double scale = 1) {
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < w; ++x)
            row[x] = rows[y][x];
    }
    cairo_surface_mark_dirty(surface);
    ImagePtr image = Image::imageWithCairoSurface(surface, scale);
    cairo_surface_destroy(surface);
    return image;
}

// Each pixel of a block `n` x `n` times larger, for scale-2 sources.
ImagePtr blown(const std::vector<std::vector<std::uint32_t>>& rows, int n) {
    std::vector<std::vector<std::uint32_t>> big;
    for (const auto& row : rows) {
        std::vector<std::uint32_t> wide;
        for (std::uint32_t p : row)
            wide.insert(wide.end(), static_cast<std::size_t>(n), p);
        big.insert(big.end(), static_cast<std::size_t>(n), wide);
    }
    return pixels(big, n);
}

constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF,
                        Y = 0xFFFFFF00, C = 0xFF00FFFF, M = 0xFFFF00FF;

// 5 x 5: 2 x 2 corners red, green, blue, white; the middle row and column cyan (top and bottom
// edges), magenta (left and right edges); the centre pixel yellow.
const std::vector<std::vector<std::uint32_t>> kFramed = {
    {R, R, C, G, G}, {R, R, C, G, G}, {M, M, Y, M, M}, {B, B, C, W, W}, {B, B, C, W, W},
};

ImagePtr render(Size size, double scale, const std::function<void(cairo_t*)>& draw) {
    ImageContext context(size, scale);
    draw(context.cairo());
    return context.image();
}

struct Expect {
    int x, y;
    std::uint32_t argb;
};

void check(const Image& image, std::initializer_list<Expect> expects) {
    for (const Expect& e : expects) {
        EXPECT_EQ(image.pixelAt(e.x, e.y), e.argb)
            << "at " << e.x << "," << e.y << std::hex << " got " << image.pixelAt(e.x, e.y);
    }
}

}  // namespace

TEST(NineParts, CornersStayAsTheyAreAndTheMiddleStretches) {
    ImagePtr image =
        pixels(kFramed)->resizableImageWithCapInsets({2, 2, 2, 2}, ImageResizingMode::Stretch);
    ImagePtr out = render({20, 10}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 20, 10}); });
    check(*out, {
                    {0, 0, R},
                    {1, 1, R},
                    {18, 0, G},
                    {19, 1, G},
                    {0, 8, B},
                    {1, 9, B},
                    {18, 8, W},
                    {19, 9, W},
                    {2, 0, C},
                    {10, 1, C},
                    {17, 0, C},
                    {10, 9, C},
                    {0, 2, M},
                    {1, 5, M},
                    {19, 7, M},
                    {2, 2, Y},
                    {10, 5, Y},
                    {17, 7, Y},
                });
}

TEST(NineParts, ScaleTwoCapsAreInPoints) {
    ImagePtr image =
        blown(kFramed, 2)->resizableImageWithCapInsets({2, 2, 2, 2}, ImageResizingMode::Stretch);
    ASSERT_EQ(image->size(), (Size{5, 5}));
    ImagePtr out = render({12, 8}, 2, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 12, 8}); });
    check(*out, {{0, 0, R},
                 {3, 3, R},
                 {20, 0, G},
                 {23, 3, G},
                 {0, 12, B},
                 {23, 15, W},
                 {4, 0, C},
                 {19, 3, C},
                 {12, 8, Y},
                 {0, 4, M},
                 {3, 11, M}});
}

TEST(NineParts, TileModeRepeatsTheMiddleInsteadOfStretchingIt) {
    ImagePtr strip = pixels({{R, Y, B, G}});
    ImagePtr tiled = strip->resizableImageWithCapInsets({0, 1, 0, 1}, ImageResizingMode::Tile);
    ImagePtr stretched =
        strip->resizableImageWithCapInsets({0, 1, 0, 1}, ImageResizingMode::Stretch);
    ImagePtr a = render({10, 1}, 1, [&](cairo_t* cr) { drawImage(cr, *tiled, {0, 0, 10, 1}); });
    ImagePtr b = render({10, 1}, 1, [&](cairo_t* cr) { drawImage(cr, *stretched, {0, 0, 10, 1}); });
    check(*a,
          {{0, 0, R}, {1, 0, Y}, {2, 0, B}, {3, 0, Y}, {4, 0, B}, {7, 0, Y}, {8, 0, B}, {9, 0, G}});
    check(*b, {{0, 0, R}, {1, 0, Y}, {2, 0, Y}, {7, 0, B}, {8, 0, B}, {9, 0, G}});
}

TEST(NineParts, LeftAndTopCapsStretchTheirOneColumnAndRow) {
    ImagePtr image = pixels(kFramed)->stretchableImageWithLeftCapWidth(2, 2);
    ImagePtr out = render({9, 9}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 9, 9}); });
    check(*out, {{0, 0, R},
                 {1, 1, R},
                 {2, 0, C},
                 {6, 0, C},
                 {7, 0, G},
                 {8, 1, G},
                 {4, 4, Y},
                 {6, 6, Y},
                 {7, 7, W},
                 {0, 6, M},
                 {0, 7, B}});
}

TEST(NineParts, AreaSmallerThanTheCapsShrinksThemInProportion) {
    // Horizontal caps 2 + 2 in a 2-wide area: each cap gets one column, no middle.
    ImagePtr image =
        pixels(kFramed)->resizableImageWithCapInsets({2, 2, 2, 2}, ImageResizingMode::Stretch);
    ImagePtr out = render({2, 10}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 2, 10}); });
    check(*out, {{0, 0, R}, {1, 0, G}, {0, 9, B}, {1, 9, W}, {0, 5, M}});
}

TEST(NineParts, PlainImagesStretchOverTheRectangleAndKeepOutsideUntouched) {
    ImagePtr image = pixels({{R, B}});
    ImagePtr out = render({12, 4}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {2, 1, 8, 2}); });
    check(
        *out,
        {{2, 1, R}, {3, 2, R}, {8, 1, B}, {9, 2, B}, {1, 1, 0}, {10, 1, 0}, {5, 0, 0}, {5, 3, 0}});
    ImagePtr faded = render({2, 1}, 1, [&](cairo_t* cr) {
        drawImage(cr, *image, {0, 0, 2, 1}, 0.5);
    });
    EXPECT_EQ(faded->pixelAt(0, 0) >> 24, 0x80u);
}

TEST(ContentStretch, OnlyThePartInsideTheUnitRectangleStretches) {
    // 10 x 1: the stretch part is column 2 (x 0.2, width 0.1).
    ImagePtr image = pixels({{R, R, Y, B, B, B, B, B, B, G}});
    ImagePtr out = render({20, 1}, 1, [&](cairo_t* cr) {
        drawImageWithContentStretch(cr, *image, {0, 0, 20, 1}, {0.2, 0, 0.1, 1});
    });
    check(*out, {{0, 0, R}, {1, 0, R}, {2, 0, Y}, {12, 0, Y}, {13, 0, B}, {18, 0, B}, {19, 0, G}});

    // The default rectangle stretches the whole image.
    ImagePtr whole = render({20, 1}, 1, [&](cairo_t* cr) {
        drawImageWithContentStretch(cr, *pixels({{R, G}}), {0, 0, 20, 1}, {0, 0, 1, 1});
    });
    check(*whole, {{0, 0, R}, {4, 0, R}, {15, 0, G}, {19, 0, G}});
}

TEST(TiledPattern, TilesAlignOnTheOriginOfTheSpace) {
    ImagePtr image = pixels({{R, G}, {B, W}});
    ImagePtr out = render({6, 6}, 1, [&](cairo_t* cr) {
        drawImageTiled(cr, *image, {1, 1, 4, 4});
    });
    check(*out, {{1, 1, W}, {2, 1, B}, {1, 2, G}, {2, 2, R}, {4, 4, R}, {0, 0, 0}, {5, 5, 0}});

    // A scale-2 tile of 1 x 1 point covers 2 x 2 pixels at scale 2.
    ImagePtr sharp = pixels({{R, G}, {B, W}}, 2);
    ImagePtr out2 = render({2, 2}, 2, [&](cairo_t* cr) {
        drawImageTiled(cr, *sharp, {0, 0, 2, 2});
    });
    check(*out2, {{0, 0, R}, {1, 0, G}, {2, 0, R}, {3, 3, W}});
}

TEST(Downscaling, PicturesShownSmallerAreFilteredTheSameOnEveryDraw) {
    // 8 x 8 checkerboard of red and blue drawn into 2 x 2: filtered, each pixel is a blend,
    // never a picked red or blue; the second draw (from the kept copy) is the same.
    std::vector<std::vector<std::uint32_t>> board(8, std::vector<std::uint32_t>(8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            board[y][x] = (x + y) % 2 ? R : B;
    ImagePtr image = pixels(board);
    for (int round = 0; round < 2; ++round) {
        ImagePtr out = render({2, 2}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 2, 2}); });
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                std::uint32_t p = out->pixelAt(x, y);
                EXPECT_GT((p >> 16) & 0xFF, 0x40u) << "round " << round;
                EXPECT_GT(p & 0xFF, 0x40u) << "round " << round;
            }
        }
    }
}

TEST(Downscaling, CapsOfAShrunkResizableImageKeepTheirColours) {
    // The framed image at scale 1 drawn at half size on a scale-2 context (the same pixel
    // count) and at a quarter: corners stay their colours.
    ImagePtr image =
        blown(kFramed, 4)->resizableImageWithCapInsets({2, 2, 2, 2}, ImageResizingMode::Stretch);
    ImagePtr out = render({5, 5}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 5, 5}); });
    check(*out, {{0, 0, R}, {4, 0, G}, {0, 4, B}, {4, 4, W}});
}

namespace {

// A picture with no two pixels alike: red rises along x, green along y, blue is their mix.
ImagePtr ramp(int width, int height, double scale = 1) {
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t r = static_cast<std::uint32_t>(255 * x / std::max(width - 1, 1));
            std::uint32_t g = static_cast<std::uint32_t>(255 * y / std::max(height - 1, 1));
            rows[static_cast<std::size_t>(y)].push_back(0xFF000000 | r << 16 | g << 8 |
                                                        ((r + g) / 2));
        }
    }
    return pixels(rows, scale);
}

// The picture filtered straight into `dest`, as drawing did before pictures were kept.
void drawFiltered(cairo_t* cr, const Image& image, Rect dest) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.cairoSurface());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, image.pixelWidth() / dest.width(),
                            image.pixelHeight() / dest.height());
    cairo_matrix_translate(&m, -dest.x(), -dest.y());
    cairo_pattern_set_matrix(pattern, &m);
    cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The largest difference of a colour channel between two drawings of the same size, in
// levels of 255, over the pixels whose whole neighbourhood lies inside `inside` (pixels).
int largestDifference(const Image& a, const Image& b, Rect inside) {
    int largest = 0;
    for (int y = static_cast<int>(inside.y()) + 1; y < static_cast<int>(inside.maxY()) - 1; ++y) {
        for (int x = static_cast<int>(inside.x()) + 1; x < static_cast<int>(inside.maxX()) - 1;
             ++x) {
            std::uint32_t p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                int d =
                    static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                largest = std::max(largest, std::abs(d));
            }
        }
    }
    return largest;
}

}  // namespace

TEST(KeptCopies, ScaledPicturesLookAsTheDirectFilteringDrawsThem) {
    // Up and down, on whole pixels and between them (mid-scroll), flipped: the kept copy
    // shows what filtering the bitmap straight into place shows. On whole pixels the two are
    // the same; between pixels the copy stands at the nearest pixel, so a ramp differs by
    // about half a pixel's step (here at most 255 / 15 / 2.5 / 2 levels) plus the filters'
    // rounding.
    struct Case {
        int width, height;  // the bitmap's pixels
        Rect dest;          // points, at scale 2
        double shift;       // device pixels added to the origin
        bool flip;          // drawn turned half round
        int tolerance;
    };
    const Case cases[] = {
        {16, 16, {2, 2, 20, 20}, 0, false, 1},      // 16 -> 40 pixels
        {64, 48, {1, 1, 12, 10}, 0, false, 1},      // 64 -> 24 pixels
        {16, 16, {2, 2, 20, 20}, 0.3, false, 6},    // mid-scroll
        {64, 48, {1, 1, 12, 10}, 0.45, false, 24},  // shrunk: a pixel's step is larger
        {16, 16, {2, 2, 20, 20}, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " shifted " +
                     std::to_string(c.shift) + (c.flip ? " flipped" : ""));
        ImagePtr image = ramp(c.width, c.height);
        auto place = [&](cairo_t* cr) {
            if (c.flip) {
                cairo_translate(cr, 24, 24);
                cairo_rotate(cr, M_PI);  // as a layer's transform turns it
            }
            cairo_translate(cr, c.shift / 2, c.shift / 2);
        };
        const std::uint64_t before = keptImageCopiesMade();
        ImagePtr frames[2];
        for (ImagePtr& frame : frames) {  // the second copies the kept copy
            frame = render({24, 24}, 2, [&](cairo_t* cr) {
                place(cr);
                drawImage(cr, *image, c.dest);
            });
        }
        const ImagePtr& kept = frames[1];
        EXPECT_EQ(largestDifference(*frames[0], *kept, {0, 0, 48, 48}), 0);
        ImagePtr direct = render({24, 24}, 2, [&](cairo_t* cr) {
            place(cr);
            drawFiltered(cr, *image, c.dest);
        });
        EXPECT_EQ(keptImageCopiesMade() - before, 1u);
        Rect inside{c.dest.x() * 2 + 1, c.dest.y() * 2 + 1, c.dest.width() * 2 - 2,
                    c.dest.height() * 2 - 2};
        if (c.flip)
            inside = {48 - inside.maxX(), 48 - inside.maxY(), inside.width(), inside.height()};
        EXPECT_LE(largestDifference(*kept, *direct, inside), c.tolerance);
    }
}

TEST(KeptCopies, AStretchedMiddleOfOneColourIsFilledAndKeepsNoCopy) {
    // 2-pixel caps of four colours, edges of two colours side by side, a yellow middle: the
    // corners are copied as they are, the edges (from the second drawing on) from four kept
    // copies, the middle filled.
    const std::vector<std::vector<std::uint32_t>> rows = {
        {R, G, C, M, R, G}, {B, W, C, M, B, W}, {C, M, Y, Y, C, M},
        {C, M, Y, Y, C, M}, {R, G, C, M, R, G}, {B, W, C, M, B, W},
    };
    ImagePtr image =
        pixels(rows)->resizableImageWithCapInsets({2, 2, 2, 2}, ImageResizingMode::Stretch);
    auto draw = [&] {
        return render({20, 20}, 1, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 20, 20}); });
    };
    EXPECT_EQ(draw()->pixelAt(10, 10), Y);
    EXPECT_EQ(keptImageCopyCount(*image), 0u);
    ImagePtr out = draw();
    check(*out, {{0, 0, R},
                 {1, 1, W},
                 {18, 0, R},
                 {19, 19, W},
                 {2, 0, C},
                 {17, 1, M},
                 {0, 2, C},
                 {1, 17, M},
                 {2, 2, Y},
                 {10, 10, Y},
                 {17, 17, Y}});
    EXPECT_EQ(keptImageCopyCount(*image), 4u);
}

TEST(KeptCopies, ACopyThatNoScreenDrewForASecondIsLetGo) {
    ImagePtr image = ramp(16, 16);
    auto draw = [&] {
        render({24, 24}, 2, [&](cairo_t* cr) { drawImage(cr, *image, {2, 2, 20, 20}); });
    };
    draw();
    draw();
    ASSERT_EQ(keptImageCopyCount(*image), 1u);
    for (std::uint64_t screen = 0; screen < kScreensKept; ++screen)
        releaseUnusedImageCopies();
    EXPECT_EQ(keptImageCopyCount(*image), 1u);
    draw();  // used again: kept for another second
    for (std::uint64_t screen = 0; screen < kScreensKept; ++screen)
        releaseUnusedImageCopies();
    EXPECT_EQ(keptImageCopyCount(*image), 1u);
    releaseUnusedImageCopies();
    EXPECT_EQ(keptImageCopyCount(*image), 0u);
    const std::uint64_t before = keptImageCopiesMade();
    draw();
    draw();
    EXPECT_EQ(keptImageCopiesMade() - before, 1u);  // made again when drawn again
}

TEST(KeptCopies, CopiesBeyondFourMegabytesInAllGoOldestFirst) {
    // Three pictures each kept at 640 x 640 pixels (1.6 MB): the third copy puts the sum over
    // 4 MB, and the copy drawn longest ago goes.
    std::vector<ImagePtr> images{ramp(16, 16), ramp(16, 16), ramp(16, 16)};
    for (const ImagePtr& image : images) {
        for (int frame = 0; frame < 2; ++frame) {
            render({320, 320}, 2, [&](cairo_t* cr) { drawImage(cr, *image, {0, 0, 320, 320}); });
            releaseUnusedImageCopies();
        }
    }
    EXPECT_EQ(keptImageCopyCount(*images[0]), 0u);
    EXPECT_EQ(keptImageCopyCount(*images[1]), 1u);
    EXPECT_EQ(keptImageCopyCount(*images[2]), 1u);
}
