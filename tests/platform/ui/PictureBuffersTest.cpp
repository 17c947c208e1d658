// The pixel buffers of layer pictures used again: a new picture on a buffer let go shows none
// of the old picture's pixels, the buffers kept stay within their bound and age out, and a
// surface still referenced keeps its buffer.

#include "platform/ui/PictureBuffers.h"

#include <cairo.h>

#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"

using namespace platform;

namespace {

void fillRed(cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// Pixels of `surface` that are not transparent.
int inkedPixels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
            count += row[x] != 0;
    }
    return count;
}

// Frees what an earlier test left kept.
void freeKept() {
    for (std::uint64_t i = 0; i <= kPictureBufferScreensKept; ++i)
        agePictureBuffers();
    ASSERT_EQ(keptPictureBufferBytes(), 0u);
}

class PictureBuffersTest : public ::testing::Test {
  protected:
    void SetUp() override { freeKept(); }
    void TearDown() override { freeKept(); }
};

}  // namespace

TEST_F(PictureBuffersTest, APictureOnABufferLetGoIsClearAndTheBufferIsTakenOnce) {
    struct Case {
        const char* name;
        int width, height;  // the new picture, after one of 200 x 100 pixels went
        bool reused;
    };
    const Case cases[] = {
        {"the same size", 200, 100, true},
        {"a little smaller", 200, 90, true},
        {"narrower and taller", 100, 190, true},
        {"much smaller", 100, 50, false},
        {"larger", 200, 110, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* old = createPictureSurface(200, 100);
        ASSERT_NE(old, nullptr);
        fillRed(old);
        unsigned char* oldPixels = cairo_image_surface_get_data(old);
        cairo_surface_destroy(old);
        const std::size_t kept = keptPictureBufferBytes();
        EXPECT_GE(kept, 200u * 100 * 4);

        cairo_surface_t* next = createPictureSurface(c.width, c.height);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(next), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(next), c.height);
        EXPECT_EQ(cairo_image_surface_get_data(next) == oldPixels, c.reused);
        EXPECT_EQ(keptPictureBufferBytes(), c.reused ? 0u : kept);
        EXPECT_EQ(inkedPixels(next), 0) << "the last picture's pixels show";
        // A second picture at once does not get the same buffer.
        cairo_surface_t* other = createPictureSurface(c.width, c.height);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(cairo_image_surface_get_data(other), cairo_image_surface_get_data(next));
        cairo_surface_destroy(other);
        cairo_surface_destroy(next);
        freeKept();
    }
}

TEST_F(PictureBuffersTest, TheBuffersKeptStayWithinTheirBoundAndGoWhenUnused) {
    // Twenty pictures of a megabyte let go at once: the bound's worth is kept.
    std::vector<cairo_surface_t*> surfaces;
    for (int i = 0; i < 20; ++i)
        surfaces.push_back(createPictureSurface(512, 512));
    for (cairo_surface_t* s : surfaces)
        cairo_surface_destroy(s);
    EXPECT_LE(keptPictureBufferBytes(), kKeptPictureBufferBytes);
    EXPECT_GE(keptPictureBufferBytes(), kKeptPictureBufferBytes - (1u << 20));

    // A buffer taken and let go again counts as new; the others go once unused for long enough.
    for (std::uint64_t i = 0; i < kPictureBufferScreensKept; ++i)
        agePictureBuffers();
    cairo_surface_destroy(createPictureSurface(512, 512));
    EXPECT_GT(keptPictureBufferBytes(), 1u << 20);
    agePictureBuffers();
    EXPECT_EQ(keptPictureBufferBytes(), 1u << 20);
    for (std::uint64_t i = 0; i < kPictureBufferScreensKept; ++i)
        agePictureBuffers();
    EXPECT_EQ(keptPictureBufferBytes(), 0u);

    // A screen going away lets them all go once its event is over.
    cairo_surface_destroy(createPictureSurface(512, 512));
    releasePictureBuffersSoon();
    releasePictureBuffersSoon();
    EXPECT_EQ(keptPictureBufferBytes(), 1u << 20);
    RunLoop::main().runOnce();
    EXPECT_EQ(keptPictureBufferBytes(), 0u);
    // And again for the next one.
    cairo_surface_destroy(createPictureSurface(512, 512));
    releasePictureBuffersSoon();
    RunLoop::main().runOnce();
    EXPECT_EQ(keptPictureBufferBytes(), 0u);
}

TEST_F(PictureBuffersTest, ASurfaceStillReferencedKeepsItsBuffer) {
    cairo_surface_t* picture = createPictureSurface(64, 64);
    ASSERT_NE(picture, nullptr);
    fillRed(picture);
    cairo_surface_t* held = cairo_surface_reference(picture);
    cairo_surface_destroy(picture);
    EXPECT_EQ(keptPictureBufferBytes(), 0u);
    cairo_surface_t* next = createPictureSurface(64, 64);
    EXPECT_NE(cairo_image_surface_get_data(next), cairo_image_surface_get_data(held));
    EXPECT_EQ(inkedPixels(held), 64 * 64);
    cairo_surface_destroy(held);
    EXPECT_EQ(keptPictureBufferBytes(), 64u * 64 * 4);
    // The last reference may go on another thread (a bitmap with its kept copies).
    std::thread([next] { cairo_surface_destroy(next); }).join();
    EXPECT_EQ(keptPictureBufferBytes(), 2u * 64 * 64 * 4);
}

TEST_F(PictureBuffersTest, EmptySizesHaveNoSurface) {
    EXPECT_EQ(createPictureSurface(0, 10), nullptr);
    EXPECT_EQ(createPictureSurface(10, -1), nullptr);
}
