// Decoding, encoding, resource lookup and the derived forms of images.

#include "platform/ui/Image.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/AppFolders.h"
#include "platform/ui/ImageContext.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;

namespace {

// Checks images on pictures drawn in memory, with no stored fixtures. twoHalves draws colours that
// depend on position, so a turned, scaled or lost bitmap shows at a few probe points. Tests encode
// the picture and decode it again, at once or in the background, or write it to a temporary folder
// and find it by path or name; others derive resizable or scaled forms. Lookups by name lean on
// state shared by the whole process, the current AppFolders and the kept images, so the
// NamedImages fixture switches the one and purges the other around each test.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// A picture `w` x `h` pixels at scale 1: the left half red, the right half blue, with one
// half-transparent green pixel at the bottom-right corner.
ImagePtr twoHalves(int w, int h) {
    // No scale is given, so points and pixels coincide. Callers pass even widths: the colour edge
    // at w / 2 then falls between two columns, while an odd width would blend the middle one.
    ImageContext context({double(w), double(h)});
    cairo_t* cr = context.cairo();
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, w / 2.0, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, w / 2.0, 0, w / 2.0, h);
    cairo_fill(cr);
    // SOURCE replaces what lies beneath, alpha included. The default operator would blend the
    // green over the opaque blue and leave no transparent pixel for the alpha checks.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 1, 0, 0.5);
    cairo_rectangle(cr, w - 1, h - 1, 1, 1);
    cairo_fill(cr);
    return context.image();
}

void writeFile(const std::string& path, const Bytes& bytes) {
    // Binary mode keeps the bytes as they are on every platform. The stream closes on return, so a
    // caller can load the file straight afterwards.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Takes one byte out of an ARGB word: shift 24 is alpha, 16 red, 8 green, 0 blue. For kRed, shift
// 16 gives 255 and shift 8 gives 0.
int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Colours of a lossy decode, within a tolerance per channel.
void expectNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Bytes are compared one by one because in the whole word a single step of red would count as
    // 65536.
    for (int shift : {24, 16, 8, 0}) {
        EXPECT_NEAR(channel(actual, shift), channel(expected, shift), tolerance)
            << std::hex << actual << " vs " << expected;
    }
}

}  // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha) {
    ImagePtr original = twoHalves(8, 4);
    std::optional<Bytes> png = original->pngRepresentation();
    ASSERT_TRUE(png);
    ASSERT_GT(png->size(), 8u);
    // A PNG signature is eight bytes long, with the letters PNG from its second byte.
    EXPECT_EQ((*png)[1], 'P');

    ImagePtr decoded = Image::imageWithData(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (Size{8, 4}));
    EXPECT_EQ(decoded->scale(), 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(decoded->pixelAt(x, y), original->pixelAt(x, y)) << x << "," << y;
    }
    EXPECT_EQ(decoded->pixelAt(0, 0), kRed);
    EXPECT_EQ(decoded->pixelAt(7, 0), kBlue);
    // Half-transparent green, premultiplied.
    expectNear(decoded->pixelAt(7, 3), 0x80008000, 1);
}

// The same picture is encoded twice, so the quality argument alone accounts for the difference in
// size.
TEST(ImageCodec, JpegRoundTripIsCloseAndQualityChangesTheSize) {
    ImagePtr original = twoHalves(32, 16);
    std::optional<Bytes> good = original->jpegRepresentation(0.8);
    std::optional<Bytes> poor = original->jpegRepresentation(0.05);
    ASSERT_TRUE(good && poor);
    // FF D8 is the start-of-image marker that opens a JPEG stream.
    EXPECT_EQ((*good)[0], 0xFF);
    EXPECT_EQ((*good)[1], 0xD8);
    EXPECT_LT(poor->size(), good->size());

    ImagePtr decoded = Image::imageWithData(*good);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (Size{32, 16}));
    // Both probes stay away from the colour edge at x = 16, where lossy coding mixes red and blue.
    expectNear(decoded->pixelAt(2, 8), kRed, 12);
    expectNear(decoded->pixelAt(29, 8), kBlue, 12);
}

TEST(ImageCodec, JpegOrientationTagTurnsThePicture) {
    Bytes jpeg = *twoHalves(32, 16)->jpegRepresentation(0.9);
    // An Exif block right after the start marker: one entry, orientation 6 (turned a quarter
    // clockwise), little-endian.
    Bytes exif = {0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0,    0,  // APP1, length 34
                  'I',  'I',  0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,           // TIFF header
                  0x01, 0x00,                                               // one entry
                  0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x00,
                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // no next block
    // The block goes in behind the two-byte start marker. Its length of 34 leaves out FF E1 but
    // counts itself: 2 for the length, 6 for the Exif name, 8 for the TIFF header, 2 for the entry
    // count, 12 for the entry and 4 for the next-block offset. Adding an entry means changing that
    // length too.
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    ImagePtr turned = Image::imageWithData(jpeg);
    ASSERT_TRUE(turned);
    // A quarter turn clockwise swaps the sides and moves (x, y) to (15 - y, x), so the probe at
    // (8, 2) shows what was at (2, 7), in the red half.
    EXPECT_EQ(turned->size(), (Size{16, 32}));
    expectNear(turned->pixelAt(8, 2), kRed, 12);  // the left half is now on top
    expectNear(turned->pixelAt(8, 29), kBlue, 12);
}

TEST(ImageCodec, DecodesAtTheGivenScale) {
    ImagePtr decoded = Image::imageWithData(*twoHalves(40, 20)->pngRepresentation(), 2);
    ASSERT_TRUE(decoded);
    // The scale divides the size in points and leaves the pixels alone: 40 x 20 pixels at scale 2
    // are 20 x 10 points.
    EXPECT_EQ(decoded->size(), (Size{20, 10}));
    EXPECT_EQ(decoded->pixelWidth(), 40);
}

TEST(ImageCodec, RejectsWhatIsNotAnImage) {
    Bytes png = *twoHalves(8, 8)->pngRepresentation();
    // A PNG cut in half still has a valid signature, yet decoding at once must give null. Decoding
    // in the background treats such data differently and returns a blank image.
    Bytes truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    for (const Bytes& bad : {Bytes{}, Bytes{'h', 'e', 'l', 'l', 'o'}, truncated}) {
        EXPECT_EQ(Image::imageWithData(bad), nullptr);
    }
    EXPECT_EQ(Image::imageWithContentsOfFile("/nonexistent/picture.png"), nullptr);
}

TEST(ImageCodec, FileNamesEndingIn2xLoadAtScaleTwo) {
    testing_support::TemporaryFolder folder;
    Bytes png = *twoHalves(20, 10)->pngRepresentation();
    writeFile(folder / "plain.png", png);
    // Both files hold the same bytes, so only the name can make the loaded scale differ.
    writeFile(folder / "sharp@2x.png", png);
    ImagePtr plain = Image::imageWithContentsOfFile(folder / "plain.png");
    ImagePtr sharp = Image::imageWithContentsOfFile(folder / "sharp@2x.png");
    ASSERT_TRUE(plain && sharp);
    EXPECT_EQ(plain->size(), (Size{20, 10}));
    EXPECT_EQ(sharp->scale(), 2);
    EXPECT_EQ(sharp->size(), (Size{10, 5}));
}

// Every pixel of two images alike.
void expectSamePixels(const Image& actual, const Image& expected) {
    // Sizes are compared first so that the loops stay inside both bitmaps. A failed ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(actual.pixelWidth(), expected.pixelWidth());
    ASSERT_EQ(actual.pixelHeight(), expected.pixelHeight());
    for (int y = 0; y < expected.pixelHeight(); ++y) {
        for (int x = 0; x < expected.pixelWidth(); ++x)
            ASSERT_EQ(actual.pixelAt(x, y), expected.pixelAt(x, y)) << x << "," << y;
    }
}

TEST(ImageBackgroundDecoding, SizeAtOnceAndThePixelsOfAWholeDecode) {
    Bytes png = *twoHalves(12, 7)->pngRepresentation();
    ImagePtr background = Image::imageDecodingInBackground(png, 2);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->scale(), 2);
    // Seven rows at scale 2 give 3.5 points: the size is not rounded to whole points.
    EXPECT_EQ(background->size(), (Size{6, 3.5}));
    ImagePtr whole = Image::imageWithData(png, 2);
    ASSERT_TRUE(whole);
    expectSamePixels(*background, *whole);
    // The derived forms share the one bitmap.
    EXPECT_EQ(background->withSourceName("x")->cairoSurface(), background->cairoSurface());
    EXPECT_EQ(background->resizableImageWithCapInsets({1, 1, 1, 1})->cairoSurface(),
              background->cairoSurface());
}

TEST(ImageBackgroundDecoding, OnlyPngAndDamagedDataGivesATransparentBitmapOfItsSize) {
    Bytes png = *twoHalves(8, 6)->pngRepresentation();
    Bytes jpeg = *twoHalves(8, 6)->jpegRepresentation(0.9);
    EXPECT_EQ(Image::imageDecodingInBackground(jpeg), nullptr);
    // Twenty bytes end just after the width: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width. Without the height there is no size to promise, so the result is null.
    EXPECT_EQ(Image::imageDecodingInBackground(Bytes(png.begin(), png.begin() + 20)), nullptr);
    Bytes zeroWidth = png;
    // Bytes 16 to 19 hold the width in the PNG header.
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
    EXPECT_EQ(Image::imageDecodingInBackground(zeroWidth), nullptr);

    // Half the file still includes the header, so an image of the right size is returned before
    // the damage is found. Its pixels then come out wholly transparent, with no partly decoded
    // rows.
    Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    ImagePtr damaged = Image::imageDecodingInBackground(truncated);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->pixelWidth(), 8);
    EXPECT_EQ(damaged->pixelHeight(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(damaged->pixelAt(x, y), 0u);
    }
}

TEST(ImageBackgroundDecoding, ThreadsAskingAtOnceGetTheOneBitmap) {
    Bytes png = *twoHalves(300, 200)->pngRepresentation();
    for (int round = 0; round < 5; ++round) {
        // Each round needs a fresh image, because once a bitmap is decoded there is nothing left
        // for the threads to race for.
        ImagePtr image = Image::imageDecodingInBackground(png);
        ASSERT_TRUE(image);
        // The vector has its full size before the threads start, so each one writes its own slot
        // without a lock and no slot moves.
        std::vector<cairo_surface_t*> seen(6);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&, i] { seen[i] = image->cairoSurface(); });
        // Joining comes before reading: only then are all the slots written.
        for (auto& thread : threads)
            thread.join();
        for (cairo_surface_t* surface : seen)
            EXPECT_EQ(surface, seen[0]);
        EXPECT_EQ(image->pixelAt(0, 0), kRed);
        EXPECT_EQ(image->pixelAt(299, 0), kBlue);
    }
    // Images dropped before their turn come: the workers skip them.
    for (int i = 0; i < 20; ++i)
        Image::imageDecodingInBackground(png);
}

// Points the resource folder at a temporary one for each test. saved_ is filled when the fixture
// is constructed, before SetUp changes the current folders, so TearDown can put the original ones
// back.
class NamedImages : public ::testing::Test {
  protected:
    void SetUp() override {
        AppFolders folders = saved_;
        folders.setResourcesDirectory(folder_.path());
        AppFolders::setCurrent(folders);
        // Purging comes after the switch, so a name kept from another folder cannot answer for a
        // file of this one.
        Image::purgeNamedImages();
    }
    void TearDown() override {
        Image::purgeNamedImages();
        AppFolders::setCurrent(saved_);
    }
    // The name may contain a folder, but that folder must exist already: opening a file for
    // writing does not create it.
    void put(const std::string& name, int w, int h) {
        writeFile(folder_ / name, *twoHalves(w, h)->pngRepresentation());
    }

    testing_support::TemporaryFolder folder_;
    AppFolders saved_ = AppFolders::current();
};

TEST_F(NamedImages, PrefersTheDoubleScaleFileAndFallsBackToThePlainOne) {
    put("both.png", 10, 10);
    // Both files measure 10 x 10 points, so the size cannot tell which one was picked; the scale
    // of 2 does.
    put("both@2x.png", 20, 20);
    put("single.png", 12, 6);
    std::filesystem::create_directories(folder_ / "skin.bundle");
    put("skin.bundle/edge@2x.png", 8, 8);
    // The name has characters of several bytes in UTF-8, and the lookup must still put @2x in
    // front of the extension.
    put("回复显示框@2x.png", 40, 20);

    struct Case {
        const char* name;
        double scale;
        Size size;
    } cases[] = {
        {"both.png", 2, {10, 10}},       {"both", 2, {10, 10}},
        {"single.png", 1, {12, 6}},      {"single", 1, {12, 6}},
        {"both@2x.png", 2, {10, 10}},    {"skin.bundle/edge.png", 2, {4, 4}},
        {"回复显示框.png", 2, {20, 10}},
    };
    for (const Case& c : cases) {
        ImagePtr image = Image::imageNamed(c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.name;
        EXPECT_EQ(image->size(), c.size) << c.name;
    }
    for (const char* missing : {"absent.png", "", "single@2x.png", "both.jpg"}) {
        EXPECT_EQ(Image::imageNamed(missing), nullptr) << missing;
    }
}

TEST_F(NamedImages, ResourcePicturesDecodeInTheBackgroundToTheFilesPixels) {
    put("picture@2x.png", 30, 16);
    ImagePtr named = Image::imageNamed("picture.png");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->size(), (Size{15, 8}));
    ImagePtr file = Image::imageWithContentsOfFile(folder_ / "picture@2x.png");
    ASSERT_TRUE(file);
    expectSamePixels(*named, *file);
    // Forgotten while still decoding: the kept image goes, the one held stays whole.
    put("pending.png", 200, 100);
    ImagePtr pending = Image::imageNamed("pending.png");
    // The purge may come before or after decoding ends; in both cases the image held here must
    // give its real pixels.
    Image::purgeNamedImages();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->pixelAt(0, 0), kRed);
}

TEST_F(NamedImages, KeepsWhatItFoundUntilPurged) {
    put("kept.png", 4, 4);
    ImagePtr first = Image::imageNamed("kept.png");
    ASSERT_TRUE(first);
    std::filesystem::remove(folder_ / "kept.png");
    // The file is gone, so the same pointer can only come from the kept images. After the purge
    // the lookup goes back to the folder and finds nothing.
    EXPECT_EQ(Image::imageNamed("kept.png"), first);
    Image::purgeNamedImages();
    EXPECT_EQ(Image::imageNamed("kept.png"), nullptr);
}

TEST(ImageResizing, CapInsetsAreKeptAndClamped) {
    ImagePtr image = twoHalves(20, 10);
    ImagePtr resizable = image->resizableImageWithCapInsets({0, 0, 8, 0});
    EXPECT_FALSE(image->isResizable());
    EXPECT_TRUE(resizable->isResizable());
    EXPECT_EQ(resizable->capInsets(), (EdgeInsets{0, 0, 8, 0}));
    EXPECT_EQ(resizable->resizingMode(), ImageResizingMode::Tile);
    EXPECT_EQ(resizable->cairoSurface(), image->cairoSurface());  // the bitmap is shared

    ImagePtr clamped =
        image->resizableImageWithCapInsets({-3, 15, 30, 9}, ImageResizingMode::Stretch);
    // Top and left are limited first, and bottom and right get what remains. On 20 x 10 points,
    // top -3 becomes 0, left 15 stays, bottom 30 becomes 10 and right 9 becomes 20 - 15 = 5.
    EXPECT_EQ(clamped->capInsets(), (EdgeInsets{0, 15, 10, 5}));
}

TEST(ImageResizing, LeftAndTopCapsLeaveOneStretchingColumnAndRow) {
    ImagePtr image = twoHalves(20, 10);
    // The far inset is the size less the cap less one point. Caps 5 and 4 on 20 x 10 give right 20
    // - 5 - 1 = 14 and bottom 10 - 4 - 1 = 5. A cap of zero makes the far inset zero as well.
    struct Case {
        int left, top;
        EdgeInsets insets;
    } cases[] = {
        {5, 4, {4, 5, 5, 14}},    // top, left, bottom, right
        {0, 4, {4, 0, 5, 0}},     // no left cap: the whole width stretches
        {10, 0, {0, 10, 0, 9}},   // no top cap: the whole height stretches
        {50, 50, {9, 19, 0, 0}},  // caps beyond the image end at its last column and row
    };
    for (const Case& c : cases) {
        ImagePtr s = image->stretchableImageWithLeftCapWidth(c.left, c.top);
        EXPECT_EQ(s->capInsets(), c.insets) << c.left << "," << c.top;
        EXPECT_EQ(s->resizingMode(), ImageResizingMode::Stretch);
        EXPECT_EQ(s->leftCapWidth(), std::min(c.left, 19));
        EXPECT_EQ(s->topCapHeight(), std::min(c.top, 9));
    }
    // Caps are points: a scale-2 image of 10 x 5 points.
    ImagePtr sharp = Image::imageWithData(*image->pngRepresentation(), 2);
    // Right is 10 - 3 - 1 = 6 and bottom 5 - 2 - 1 = 2, counted in points although the bitmap is
    // 20 x 10 pixels.
    EXPECT_EQ(sharp->stretchableImageWithLeftCapWidth(3, 2)->capInsets(), (EdgeInsets{2, 3, 2, 6}));
}

TEST(ImageScaling, ScaledToSizeStretchesIntoANewBitmap) {
    ImagePtr square = twoHalves(40, 40);
    // Width and height scale separately, so the square is distorted. The colour edge moves to x =
    // 25, midway between the two probes.
    ImagePtr scaled = square->scaledToSize({50, 100});
    EXPECT_EQ(scaled->size(), (Size{50, 100}));
    EXPECT_EQ(scaled->scale(), 1);
    EXPECT_EQ(scaled->pixelAt(5, 50), kRed);
    EXPECT_EQ(scaled->pixelAt(45, 50), kBlue);

    ImagePtr sharp = square->scaledToSize({10, 10}, 2);
    EXPECT_EQ(sharp->pixelWidth(), 20);
    EXPECT_EQ(sharp->size(), (Size{10, 10}));
}

TEST(ImageContextTest, DrawsInPointsAtTheScale) {
    ImageContext context({10, 5}, 2);
    cairo_set_source_rgb(context.cairo(), 0, 1, 0);
    cairo_rectangle(context.cairo(), 5, 0, 5, 5);
    cairo_fill(context.cairo());
    ImagePtr image = context.image();
    EXPECT_EQ(image->pixelWidth(), 20);
    EXPECT_EQ(image->size(), (Size{10, 5}));
    // The rectangle starts at 5 points, which is pixel 10 at scale 2. Column 9 stays untouched and
    // column 10 is fully green.
    EXPECT_EQ(image->pixelAt(9, 4), 0u);
    EXPECT_EQ(image->pixelAt(10, 4), kGreen);

    // The snapshot does not change when drawing goes on.
    cairo_paint(context.cairo());
    // The paint covers the whole context in green, so a snapshot sharing its pixels would no
    // longer read 0 here.
    EXPECT_EQ(image->pixelAt(0, 0), 0u);
    // An opaque context starts as solid black, while the default one above starts transparent.
    EXPECT_EQ(ImageContext({2, 2}, 1, ImageOpacity::Opaque).image()->pixelAt(1, 1), 0xFF000000u);
}
