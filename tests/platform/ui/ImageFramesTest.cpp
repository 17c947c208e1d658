// Frames of animated GIF pictures: count, compositing, delays, loop count.

#include "platform/ui/ImageFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

// A small GIF writer for fixtures: a four-colour global palette (black, red, green, blue) and
// frames with position, delay, disposal and an optional transparent index. Pixel codes go out
// uncompressed: a clear code before each one keeps every code three bits wide.
struct GifFrame {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::uint8_t> pixels;  // palette indexes, w * h
    int delayCentiseconds = 0;
    int disposal = 1;  // 1 keep, 2 restore to background
    int transparent = -1;
};

class BitWriter {
  public:
    void put(unsigned code, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (code & (1u << i))
                current_ |= static_cast<std::uint8_t>(1u << used_);
            if (++used_ == 8)
                flush();
        }
    }
    std::vector<std::uint8_t> finish() {
        if (used_)
            flush();
        return bytes_;
    }

  private:
    void flush() {
        bytes_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

Bytes writeGif(int width, int height, const std::vector<GifFrame>& frames, int loopCount = -1) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    word(width);
    word(height);
    out.insert(out.end(), {0x81, 0, 0});  // global palette of 4 colours
    out.insert(out.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    if (loopCount >= 0) {
        out.insert(out.end(),
                   {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1});
        word(loopCount);
        out.push_back(0);
    }
    for (const GifFrame& f : frames) {
        std::uint8_t packed =
            static_cast<std::uint8_t>((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0));
        out.insert(out.end(), {0x21, 0xF9, 4, packed});
        word(f.delayCentiseconds);
        out.push_back(static_cast<std::uint8_t>(f.transparent >= 0 ? f.transparent : 0));
        out.push_back(0);
        out.push_back(0x2C);
        word(f.x);
        word(f.y);
        word(f.w);
        word(f.h);
        out.push_back(0);
        out.push_back(2);  // LZW minimum code size
        BitWriter bits;
        for (std::uint8_t p : f.pixels) {
            bits.put(4, 3);  // clear
            bits.put(p, 3);
        }
        bits.put(5, 3);  // end of information
        std::vector<std::uint8_t> data = bits.finish();
        for (std::size_t i = 0; i < data.size(); i += 255) {
            std::size_t n = std::min<std::size_t>(255, data.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<long>(i),
                       data.begin() + static_cast<long>(i + n));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Four frames over a 4 x 4 picture: red everywhere; a green 2 x 2 square at (2, 2); a blue
// pixel at (0, 0) beside a transparent one at (1, 0); a blue pixel at (3, 0).
std::vector<GifFrame> fourFrames() {
    return {
        {0, 0, 4, 4, std::vector<std::uint8_t>(16, 1), 10},
        {2, 2, 2, 2, {2, 2, 2, 2}, 20},
        {0, 0, 2, 1, {3, 0}, 30, 1, 0},
        {3, 0, 1, 1, {3}, 0},
    };
}

}  // namespace

TEST(ImageFramesTest, CountsAndCompositesEveryFrame) {
    ImageFrames frames = ImageFrames::decode(writeGif(4, 4, fourFrames(), 0));
    ASSERT_EQ(frames.count(), 4u);
    EXPECT_EQ(frames.size(), (Size{4, 4}));
    EXPECT_EQ(frames.loopCount(), 0);

    struct Probe {
        std::size_t frame;
        int x, y;
        std::uint32_t argb;
    } probes[] = {
        {0, 0, 0, kRed},  {0, 3, 3, kRed},  {1, 3, 3, kGreen},
        {1, 0, 0, kRed},  // the earlier frame shows around the square
        {2, 0, 0, kBlue}, {2, 1, 0, kRed},  {2, 2, 2, kGreen},  // transparency shows through
        {3, 3, 0, kBlue}, {3, 0, 0, kBlue}, {3, 3, 3, kGreen},
    };
    for (const Probe& p : probes) {
        ImagePtr image = frames.imageAtIndex(p.frame);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelAt(p.x, p.y), p.argb)
            << "frame " << p.frame << " at " << p.x << "," << p.y;
    }
    EXPECT_EQ(frames.imageAtIndex(4), nullptr);
}

TEST(ImageFramesTest, DelaysAreTheFilesOwn) {
    ImageFrames frames = ImageFrames::decode(writeGif(4, 4, fourFrames()));
    ASSERT_EQ(frames.count(), 4u);
    EXPECT_DOUBLE_EQ(frames.delayAtIndex(0), 0.1);
    EXPECT_DOUBLE_EQ(frames.delayAtIndex(1), 0.2);
    EXPECT_DOUBLE_EQ(frames.delayAtIndex(2), 0.3);
    EXPECT_DOUBLE_EQ(frames.delayAtIndex(3), 0.0);
    EXPECT_EQ(frames.loopCount(), 1);  // no loop block
}

TEST(ImageFramesTest, RestoringToBackgroundClearsTheFramesArea) {
    std::vector<GifFrame> list = {
        {0, 0, 2, 2, {1, 1, 1, 1}, 10, 2},  // disposed to background after showing
        {1, 1, 1, 1, {3}, 10},
    };
    ImageFrames frames = ImageFrames::decode(writeGif(2, 2, list, 0));
    ASSERT_EQ(frames.count(), 2u);
    EXPECT_EQ(frames.imageAtIndex(0)->pixelAt(0, 0), kRed);
    EXPECT_EQ(frames.imageAtIndex(1)->pixelAt(1, 1), kBlue);
    EXPECT_EQ(frames.imageAtIndex(1)->pixelAt(0, 0) >> 24, 0u);
}

TEST(ImageFramesTest, OneFrameAndStillPicturesGiveOneFrame) {
    ImageFrames single = ImageFrames::decode(writeGif(2, 2, {{0, 0, 2, 2, {2, 2, 2, 2}, 5}}));
    ASSERT_EQ(single.count(), 1u);
    EXPECT_EQ(single.imageAtIndex(0)->pixelAt(1, 1), kGreen);

    ImagePtr still = Image::imageWithData(writeGif(4, 4, fourFrames()));
    ASSERT_TRUE(still);  // a GIF as a still picture is its first frame
    EXPECT_EQ(still->pixelAt(3, 3), kRed);
    ImageFrames png = ImageFrames::decode(*still->pngRepresentation(), 2);
    ASSERT_EQ(png.count(), 1u);
    EXPECT_EQ(png.imageAtIndex(0)->scale(), 2);
}

TEST(ImageFramesTest, DataWithoutFramesGivesNone) {
    Bytes whole = writeGif(4, 4, fourFrames());
    Bytes headerOnly(whole.begin(), whole.begin() + 25);
    Bytes noFrames = writeGif(4, 4, {});
    for (const Bytes& data :
         {Bytes{}, Bytes{'G', 'I', 'F'}, headerOnly, noFrames, Bytes(40, 0x2C)}) {
        ImageFrames frames = ImageFrames::decode(data);
        EXPECT_EQ(frames.count(), 0u);
        EXPECT_EQ(frames.imageAtIndex(0), nullptr);
    }
}
