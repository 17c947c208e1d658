// The renderer's kept pictures of the layers' own drawing: a screen painted from them must be
// the screen drawn afresh after every kind of change, and an unchanged layer is not drawn again.

#include "platform/ui/LayerContentCache.h"

#include <cairo.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PictureBuffers.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/WhiteWindowFixture.h"

using namespace platform;

namespace {

const Color kBlue{0, 0, 1, 1};

// Fills a part of the rectangle of its bounds' size at its own origin (so a moved bounds'
// origin shows another part, as a scrolled own drawing does), counting its drawings.
class SwatchView : public View {
  public:
    using View::View;
    // A plain field: changing it asks for no new drawing. The redraw test relies on this to show
    // that a kept picture stays in use until setNeedsDisplay is called.
    Color color = Color::red();
    Rect part{0, 0, 1, 1};  // in unit coordinates
    // Counts direct drawings and drawings into a picture alike, so new content that stays on
    // screen costs two: one direct, then one for the picture.
    int draws = 0;

  protected:
    void drawRect(DrawingContext& context, const Rect&) override {
        ++draws;
        // Only the size of the bounds is used, never their origin. Moving the origin therefore
        // slides the filled part instead of following it.
        Size s = bounds().size;
        context.setFillColor(color);
        context.fillRect({part.x() * s.width, part.y() * s.height, part.width() * s.width,
                          part.height() * s.height});
    }
};

// Strokes its bounds' outline: its ink is its bounds, its inside clear.
class OutlineView : public View {
  public:
    using View::View;

  protected:
    void drawRect(DrawingContext& context, const Rect&) override {
        context.setStrokeColor(kBlue);
        context.setLineWidth(2);
        // The inset is half the line width, so the 2-point stroke ends exactly at the edge of the
        // bounds and is not cut.
        context.strokeRect(bounds().insetBy(1, 1));
    }
};

// An image of `size` points at scale 2: red on the left half, blue on the right.
ImagePtr twoColourImage(Size size) {
    ImageContext context(size, 2);
    cairo_t* cr = context.cairo();
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, size.width / 2, size.height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    // The coordinates are points, not pixels: the two halves together cover size.width although
    // the image has twice as many pixels across.
    cairo_rectangle(cr, size.width / 2, 0, size.width / 2, size.height);
    cairo_fill(cr);
    return context.image();
}

// The two-colour image stretched between caps of 5 and 3 points.
ImagePtr stretchedImage() {
    return twoColourImage({20, 10})->stretchableImageWithLeftCapWidth(5, 3);
}

// Compares two packed pixels byte by byte and answers the largest difference, so one channel that
// is far off is not averaged away by three equal ones. For 0xff102030 and 0xff122030 the answer is
// 2.
int channelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int d =
            std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
        most = std::max(most, d);
    }
    return most;
}

class LayerContentCacheTest : public WhiteWindowTest {
  protected:
    // Pixels where the screen painted from kept pictures differs from the window drawn
    // afresh (beyond the rounding of compositing twice).
    int stalePixels(const Canvas& screen, double scale = 2) {
        // The snapshot draws the whole window anew and serves as the truth for the screen. Its
        // scale must be that of `screen`, or the same coordinates would name different points.
        ImagePtr fresh = Renderer::snapshot(*window, ImageOpacity::Opaque, scale);
        return differingPixels(screen, [&](int x, int y) { return fresh->pixelAt(x, y); });
    }
    // The screen once the pictures of what it shows are made (the second painting).
    static Canvas settled() {
        (void)Renderer::renderScreen();
        // New content is drawn directly in the first painting and gets its picture in the second.
        // A test that checks what a picture shows has to paint twice.
        return Renderer::renderScreen();
    }
    static int changedPixels(const Canvas& a, const Canvas& b) {
        return differingPixels(a, [&](int x, int y) { return b.argb(x, y); });
    }
    // The other side is a function, so a canvas and an image can both be compared through it. The
    // loops take their size from `a` alone, so `b` must answer for every pixel of it.
    static int differingPixels(const Canvas& a, const std::function<std::uint32_t(int, int)>& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                // Blending through a picture rounds once more than drawing directly, so channels
                // may differ by up to 3 of 255 before a pixel counts.
                if (channelDifference(a.argb(x, y), b(x, y)) > 3)
                    ++count;
            }
        }
        return count;
    }
};

// A case has two steps, because the pictures of the old state must exist before the change is
// made. The function returned by `build` holds shared pointers to the views it will change.
struct Change {
    const char* name;
    // Builds the views in `window`; answers the change to make once they are on screen.
    std::function<std::function<void()>(Window& window)> build;
};

// Returns the view with its own type, so that a case can go on to call setters that View does not
// have.
template <class V>
std::shared_ptr<V> place(Window& window, std::shared_ptr<V> view, const Rect& frame) {
    view->setFrame(frame);
    window.addSubview(view);
    return view;
}

std::shared_ptr<Label> label(Window& window, const char* text, const Rect& frame) {
    auto l = place(window, std::make_shared<Label>(), frame);
    l->setText(text);
    return l;
}

// An opaque plain view of one colour inside `parent`.
std::shared_ptr<View> box(View& parent, const Rect& frame, const Color& color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    parent.addSubview(v);
    return v;
}

// Each case starts in an emptied white window. The names appear in the failure output and tell
// which case broke.
const Change kChanges[] = {
    {"label text",
     [](Window& w) {
         auto l = label(w, "甲", {20, 40, 200, 30});
         return [l] { l->setText("乙丙丁 text"); };
     }},
    {"label colour",
     [](Window& w) {
         auto l = label(w, "甲乙", {20, 40, 200, 30});
         return [l] { l->setTextColor(Color::red()); };
     }},
    {"label highlighted",
     [](Window& w) {
         auto l = label(w, "甲乙", {20, 40, 200, 30});
         l->setHighlightedTextColor(kBlue);
         return [l] { l->setHighlighted(true); };
     }},
    {"label resized",
     [](Window& w) {
         auto l = label(w, "甲乙丙丁戊己庚辛", {20, 40, 60, 30});
         return [l] { l->setFrame({20, 40, 200, 30}); };
     }},
    {"image view image",
     [](Window& w) {
         auto v =
             place(w, std::make_shared<ImageView>(twoColourImage({20, 10})), {20, 40, 100, 40});
         return [v] { v->setImage(twoColourImage({10, 20})); };
     }},
    {"image view content stretch",
     [](Window& w) {
         auto v =
             place(w, std::make_shared<ImageView>(twoColourImage({20, 10})), {20, 40, 100, 40});
         return [v] { v->setContentStretch({0.9, 0, 0.1, 1}); };
     }},
    // Stretched images are drawn in place each time, where their picture would stand.
    {"stretched image view resized",
     [](Window& w) {
         auto v = place(w, std::make_shared<ImageView>(stretchedImage()), {20, 40, 100, 40});
         return [v] { v->setFrame({20, 40, 180, 90}); };
     }},
    {"content stretch of an image view in parts, resized",
     [](Window& w) {
         auto v =
             place(w, std::make_shared<ImageView>(twoColourImage({20, 10})), {20, 40, 100, 40});
         v->setContentStretch({0.3, 0.3, 0.4, 0.4});
         return [v] { v->setFrame({20, 40, 150, 70}); };
     }},
    {"stretched image view image",
     [](Window& w) {
         auto v = place(w, std::make_shared<ImageView>(stretchedImage()), {20, 40, 100, 40});
         return [v] { v->setImage(twoColourImage({10, 20})); };
     }},
    {"button highlighted",
     [](Window& w) {
         auto b = place(w, Button::buttonWithType(ButtonType::RoundedRect), {20, 40, 100, 40});
         return [b] { b->setHighlighted(true); };
     }},
    {"navigation bar title",
     [](Window& w) {
         auto bar = place(w, std::make_shared<NavigationBar>(), {0, 0, 320, 44});
         auto item = std::make_shared<NavigationItem>("甲");
         bar->pushNavigationItem(item);
         // The title is changed on the item, which is not a view itself. The bar that shows it has
         // to notice and give up its old picture.
         return [item] { item->setTitle("乙丙丁"); };
     }},
    {"navigation bar right item widened",
     [](Window& w) {
         auto bar = place(w, std::make_shared<NavigationBar>(), {0, 0, 320, 44});
         // The long title fills the bar, so widening the right item takes room from it: one change
         // moves or redraws more than the item itself.
         auto item = std::make_shared<NavigationItem>("甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己");
         auto right = BarButtonItem::withTitle("x", BarButtonItemStyle::Bordered, {});
         item->setRightBarButtonItem(right);
         bar->pushNavigationItem(item);
         return [right] { right->setTitle("a much longer title"); };
     }},
    {"progress",
     [](Window& w) {
         auto p = place(w, std::make_shared<ProgressView>(), {20, 40, 200, 10});
         p->setProgress(0.2);
         return [p] { p->setProgress(0.8); };
     }},
    {"text field text",
     [](Window& w) {
         auto f = place(w, std::make_shared<TextField>(), {20, 40, 200, 30});
         f->setText("甲");
         return [f] { f->setText("乙丙"); };
     }},
    {"subview moved",
     [](Window& w) {
         auto box = place(w, std::make_shared<View>(), {10, 30, 300, 100});
         auto l = label(w, "甲乙", {0, 0, 80, 30});
         // The label was first put in the window by the helper; this moves it into the box, and
         // its frame then counts from the box's corner.
         box->addSubview(l);
         return [l] { l->setFrame({150, 50, 80, 30}); };
     }},
    {"label in a half-transparent view",
     [](Window& w) {
         auto box = place(w, std::make_shared<View>(), {10, 30, 300, 100});
         // What lies inside is blended at half strength, so the label's opaque white background
         // does not fully cover what is behind it.
         box->setAlpha(0.5);
         auto l = label(w, "甲乙", {20, 10, 200, 30});
         box->addSubview(l);
         return [l] { l->setText("丙丁戊"); };
     }},
    {"scrolled content",
     [](Window& w) {
         auto scroll = place(w, std::make_shared<ScrollView>(), {0, 20, 320, 200});
         scroll->setContentSize({320, 1000});
         for (int i = 0; i < 10; ++i) {
             auto l = std::make_shared<Label>(Rect{10, 10.0 + i * 60, 200, 40});
             l->setText("第" + std::to_string(i) + "行");
             scroll->addSubview(l);
         }
         // Half a point is one device pixel at scale 2: 90.5 points move the rows by 181 pixels,
         // an odd number but a whole one.
         return [scroll] { scroll->setContentOffset({0, 90.5}); };
     }},
    // Opaque fills over pixels that already hold their colour are left out (OverdrawFilter):
    // the cases where what is known of the screen must be given up.
    {"white views on white views, text between",
     [](Window& w) {
         auto outer = box(w, {10, 30, 300, 300}, Color::whiteColor());
         auto l = label(w, "甲乙", {0, 0, 80, 30});
         outer->addSubview(l);
         // Added after the label, this box covers what it overlaps. The change moves the label to
         // y 50..80, wholly under the box at 20..120. The box's white fill cannot be left out
         // there, although the pixels were white before the label was drawn.
         box(*outer, {0, 20, 300, 100}, Color::whiteColor());
         return [l] { l->setFrame({20, 50, 80, 30}); };
     }},
    {"an opaque view over another colour, then one of the first colour on top",
     [](Window& w) {
         auto red = box(w, {0, 40, 320, 200}, Color::red());
         auto blue = box(*red, {20, 20, 100, 100}, kBlue);
         box(*red, {40, 40, 50, 50}, Color::red());
         // The moved blue view reaches from 30 to 150 and so lies under the whole small red one at
         // 40..90. The red fill has to be painted again, although the parent had already made
         // those pixels red.
         return [blue] { blue->setFrame({30, 30, 120, 120}); };
     }},
    {"siblings out of order",
     [](Window& w) {
         auto table = box(w, {0, 40, 320, 400}, Color::whiteColor());
         box(*table, {0, 200, 320, 100}, Color::whiteColor());
         auto l = label(w, "甲乙丙", {10, 210, 200, 30});
         table->addSubview(l);
         // This box is painted after the label but stands higher on the screen, so the fills do
         // not come from top to bottom. Turning it red must change y 100..200 and leave the label
         // just below untouched.
         auto upper = box(*table, {0, 100, 320, 100}, Color::whiteColor());
         return [upper] { upper->setBackgroundColor(Color::red()); };
     }},
    {"a rounded opaque view",
     [](Window& w) {
         auto red = box(w, {0, 40, 320, 200}, Color::red());
         auto round = box(*red, {20, 20, 200, 100}, Color::whiteColor());
         round->layer()->setCornerRadius(30);
         // The round view does not clip, so this square at first paints the corners that its
         // parent leaves red. Its fill is not redundant there, and once the square has shrunk the
         // red corners must come back.
         auto square = box(*round, {0, 0, 200, 100}, Color::whiteColor());
         return [square] { square->setFrame({50, 30, 100, 40}); };
     }},
    {"an opaque view between pixels",
     [](Window& w) {
         auto red = box(w, {0, 40, 320, 200}, Color::red());
         // At scale 2 an offset of 20.25 points is 40.5 pixels, so the edge pixels are only half
         // covered and are a mixture, not white. The same white painted over them by the inner
         // view still changes them.
         auto white = box(*red, {20.25, 20.25, 100, 100}, Color::whiteColor());
         box(*white, {0, 0, 100, 100}, Color::whiteColor());
         return [white] { white->setFrame({20.75, 20.5, 100.3, 100}); };
     }},
    {"opaque views under a rotation",
     [](Window& w) {
         auto red = box(w, {40, 80, 200, 200}, Color::red());
         auto white = box(*red, {20, 20, 100, 100}, Color::whiteColor());
         box(*white, {0, 0, 100, 100}, Color::whiteColor());
         // A turned rectangle no longer follows the pixel rows, so the area it covers cannot be
         // taken from its upright frame.
         return [red] { red->setTransform(AffineTransform::rotation(0.2)); };
     }},
    {"clipped by a rounded view",
     [](Window& w) {
         auto clip = box(w, {20, 40, 200, 200}, Color::red());
         clip->setClipsToBounds(true);
         clip->layer()->setCornerRadius(40);
         // The view overhangs its parent by 10 points on each side. What it really paints is set
         // by the rounded clip, and the pixels in the cut corners keep the window's colour.
         auto white = box(*clip, {-10, -10, 220, 220}, Color::whiteColor());
         return [white] { white->setBackgroundColor(kBlue); };
     }},
    // An opaque picture takes the place of the fills under it, where it reaches.
    {"an opaque picture over its own and its parent's backgrounds",
     [](Window& w) {
         auto grey = box(w, {0, 40, 320, 200}, Color::white(0.5));
         auto v = std::make_shared<ImageView>(twoColourImage({20, 10}));
         v->setFrame({20, 20, 100, 40});
         v->setBackgroundColor(Color::whiteColor());
         grey->addSubview(v);
         // The picture moves but still overlaps its old place. The grey parent's fill has to
         // reappear in the part it uncovers, and may be left out only where the picture now
         // stands.
         return [v] { v->setFrame({60, 50, 100, 40}); };
     }},
    {"an opaque picture cut by its parent's bounds",
     [](Window& w) {
         box(w, {0, 40, 320, 300}, kBlue);
         auto clip = box(w, {20, 60, 200, 100}, Color::red());
         clip->setClipsToBounds(true);
         auto v = std::make_shared<ImageView>(twoColourImage({20, 10}));
         // Only 50 x 50 points of the picture lie inside the 200 x 100 parent. The part cut off
         // hides nothing, so the blue under it must stay painted.
         v->setFrame({150, 50, 100, 100});
         clip->addSubview(v);
         return [v] { v->setFrame({120, 30, 100, 100}); };
     }},
    {"an opaque picture in a rounded parent",
     [](Window& w) {
         auto round = box(w, {20, 60, 200, 100}, Color::red());
         round->setClipsToBounds(true);
         round->layer()->setCornerRadius(20);
         auto v = std::make_shared<ImageView>(twoColourImage({20, 10}));
         v->setFrame({0, 0, 200, 100});
         round->addSubview(v);
         // A larger radius uncovers more of what lies behind the parent at its corners, although
         // the picture's own frame and content stay the same.
         return [round] { round->layer()->setCornerRadius(40); };
     }},
    {"a transparent window: black behind, a half-transparent view on it",
     [](Window& w) {
         w.setBackgroundColor(Color::clear());
         auto top = box(w, {0, 0, 320, 100}, Color::whiteColor());
         auto faint = box(w, {0, 200, 320, 100}, Color::whiteColor());
         faint->setAlpha(0.5);
         auto inner = box(*faint, {10, 10, 100, 50}, Color::red());
         return [top, inner] {
             // Moving the white view down by 20 leaves a strip at the top with nothing opaque on
             // it, which must turn black and not keep the white of the last screen.
             top->setFrame({0, 20, 320, 100});
             inner->setBackgroundColor(kBlue);
         };
     }},
    {"hidden, then shown with new text",
     [](Window& w) {
         auto l = label(w, "甲", {20, 40, 200, 30});
         // The painting in the middle happens while the label is hidden, when its picture is let
         // go. Shown again, it must appear with the new text.
         return [l] {
             l->setHidden(true);
             (void)Renderer::renderScreen();
             l->setText("乙");
             l->setHidden(false);
         };
     }},
};

}  // namespace

TEST_F(LayerContentCacheTest, AScreenFromKeptPicturesIsTheScreenDrawnAfresh) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        for (auto& sub : window->subviews())
            sub->removeFromSuperview();
        // The case with the transparent window clears this colour, so it is set again before each
        // build.
        window->setBackgroundColor(Color::whiteColor());
        auto apply = change.build(*window);
        Canvas before = settled();
        // If the starting screen is already wrong, the change proves nothing. The assertion ends
        // the whole test here, the later cases included.
        ASSERT_EQ(stalePixels(before), 0);
        apply();
        // Drawn directly the first time, from the new picture the next.
        Canvas first = Renderer::renderScreen();
        EXPECT_EQ(stalePixels(first), 0);
        Canvas after = Renderer::renderScreen();
        // Guards the table itself: a case whose change alters no pixel would pass the other checks
        // without testing anything.
        EXPECT_GT(changedPixels(before, after), 0) << "the change shows nothing";
        EXPECT_EQ(stalePixels(after), 0);
    }
}

TEST_F(LayerContentCacheTest, ALayerIsDrawnAgainOnlyWhenItsContentBoundsOrScaleChange) {
    auto box = std::make_shared<View>(Rect{0, 0, 320, 300});
    window->addSubview(box);
    auto swatch = std::make_shared<SwatchView>(Rect{20, 20, 40, 40});
    box->addSubview(swatch);
    // Refers to the cache inside the swatch's layer, so each later look shows its present state.
    // It is valid as long as the swatch lives.
    const LayerContentCache& cache = swatch->layer()->contentCache();
    Canvas c = Renderer::renderScreen();
    EXPECT_EQ(swatch->draws, 1);
    EXPECT_FALSE(cache.holdsPicture()) << "new content is drawn directly";
    EXPECT_EQ(at(c, 30, 30), Color::red());
    c = Renderer::renderScreen();
    EXPECT_EQ(swatch->draws, 2);
    EXPECT_TRUE(cache.holdsPicture());

    // Moving it, or what holds it, moves the picture.
    swatch->setCenter({140, 140});
    box->setFrame({0, 10, 320, 300});
    c = Renderer::renderScreen();
    EXPECT_EQ(swatch->draws, 2);
    // The centre is at 140 inside the box, and the box now starts 10 points lower, so the swatch's
    // middle is at y 150 on screen.
    EXPECT_EQ(at(c, 140, 150), Color::red());
    EXPECT_EQ(at(c, 30, 30), Color::whiteColor());

    swatch->color = kBlue;
    c = Renderer::renderScreen();
    EXPECT_EQ(swatch->draws, 2) << "nothing asked for a new drawing";
    swatch->setNeedsDisplay();
    c = Renderer::renderScreen();
    EXPECT_EQ(at(c, 140, 150), kBlue);
    c = settled();
    // The painting after setNeedsDisplay was the third drawing. The first of these two makes the
    // picture, the fourth, and the second only copies it.
    EXPECT_EQ(swatch->draws, 4);
    EXPECT_EQ(at(c, 140, 150), kBlue);

    swatch->setBounds({0, 0, 80, 80});
    c = settled();
    EXPECT_EQ(swatch->draws, 6);
    // Around the centre (140, 150) the swatch now covers x 100..180 and y 110..190. This point
    // lies outside its old 40-point square, so an old picture would leave it white.
    EXPECT_EQ(at(c, 175, 185), kBlue);

    // The bounds' origin is part of what the view draws: 40 points on, its right half shows
    // what lies beyond its drawing.
    swatch->setBounds({40, 0, 80, 80});
    c = settled();
    EXPECT_EQ(swatch->draws, 8);
    // On screen x 105 is 5 points into the view, so 45 in its own coordinates and inside the
    // drawing, which ends at 80. The sample at 175 is at 115 and lies beyond it.
    EXPECT_EQ(at(c, 105, 150), kBlue);
    EXPECT_EQ(at(c, 175, 150), Color::whiteColor());

    Canvas one(320, 568);
    Renderer::renderScreen(one, 1);
    Renderer::renderScreen(one, 1);
    // A picture fits one scale only. Painting at scale 1 costs a direct drawing and a new picture,
    // and going back to scale 2 costs two more, since the earlier picture was not kept beside it.
    EXPECT_EQ(swatch->draws, 10);
    EXPECT_EQ(one.pixel(105, 150), kBlue);
    c = settled();
    EXPECT_EQ(swatch->draws, 12);
    EXPECT_EQ(stalePixels(c), 0);
    EXPECT_EQ(stalePixels(one, 1), 0);
}

TEST_F(LayerContentCacheTest, PicturesAreCutToTheirInkAndLetGoOffScreen) {
    auto swatch = std::make_shared<SwatchView>(Rect{20, 20, 200, 100});
    swatch->part = {0.5, 0.5, 0.25, 0.25};
    window->addSubview(swatch);
    auto plain = std::make_shared<View>(Rect{0, 200, 320, 300});
    window->addSubview(plain);
    (void)settled();
    // A view that draws nothing of its own gets no picture, so the byte count below is the
    // swatch's alone.
    EXPECT_FALSE(plain->layer()->contentCache().holdsPicture());
    ASSERT_TRUE(swatch->layer()->contentCache().holdsPicture());
    // 100 x 50 pixels of ink and a pixel around: far less than the bounds' 400 x 200.
    EXPECT_LE(LayerContentCache::keptBytes(), 102u * 52u * 4u);

    swatch->setHidden(true);
    (void)Renderer::renderScreen();
    // A single painting without the layer is enough to let its picture go. Showing it again
    // therefore costs two drawings, which brings the count to 4.
    EXPECT_FALSE(swatch->layer()->contentCache().holdsPicture());
    EXPECT_EQ(LayerContentCache::keptBytes(), 0u);
    swatch->setHidden(false);
    Canvas c = settled();
    EXPECT_EQ(swatch->draws, 4);
    // The ink is a quarter of the bounds each way from their middle, which is x 120..170 and y
    // 70..95 on screen. The sample lies near its corner and would miss if the cut picture were put
    // at the view's origin.
    EXPECT_EQ(at(c, 130, 80), Color::red());
}

TEST_F(LayerContentCacheTest, BetweenPixelsAPictureIsCopiedAtTheNearestPixel) {
    auto swatch = std::make_shared<SwatchView>(Rect{20.3, 20, 40, 40});
    window->addSubview(swatch);
    Canvas c = settled();
    ASSERT_TRUE(swatch->layer()->contentCache().holdsPicture());
    // 40.6 device pixels: the picture starts at pixel 41, whole.
    EXPECT_EQ(c.pixel(40, 60), Color::whiteColor());
    EXPECT_EQ(c.pixel(41, 60), Color::red());
    // 40 points are 80 pixels, so from 41 the last one is 120. White at 40 and 121 and full red at
    // both ends show that no edge was blended.
    EXPECT_EQ(c.pixel(120, 60), Color::red());
    EXPECT_EQ(c.pixel(121, 60), Color::whiteColor());
}

TEST_F(LayerContentCacheTest, RotatedOrScaledLayersAreDrawnDirectly) {
    auto swatch = std::make_shared<SwatchView>(Rect{100, 100, 40, 40});
    window->addSubview(swatch);
    swatch->setTransform(AffineTransform::scale(2, 2));
    Canvas c = settled();
    EXPECT_FALSE(swatch->layer()->contentCache().holdsPicture());
    // Doubled about its centre (120, 120), the swatch covers 80..160. The point 85 lies outside
    // the frame of 100..140 and is red only if the scaling took effect.
    EXPECT_EQ(at(c, 85, 85), Color::red());
    EXPECT_EQ(stalePixels(c), 0);
}

TEST_F(LayerContentCacheTest, StretchedImagesKeepNoPictureAndStandAtTheNearestPixel) {
    auto v = std::make_shared<ImageView>(stretchedImage());
    v->setFrame({20.3, 40, 100, 41.2});
    window->addSubview(v);
    Canvas between = settled();
    EXPECT_FALSE(v->layer()->contentCache().holdsPicture());
    EXPECT_EQ(LayerContentCache::keptBytes(), 0u);
    // The samples lie well inside each colour: they show that the image is drawn although no
    // picture of it exists.
    EXPECT_EQ(at(between, 30, 60), Color::red());
    EXPECT_EQ(at(between, 115, 60), kBlue);
    // 40.6 device pixels: drawn as at 41, as a picture would stand, and so from the first frame.
    v->setFrame({20.5, 40, 100, 41.2});
    Canvas onPixel = settled();
    EXPECT_EQ(changedPixels(between, onPixel), 0);
    v->setFrame({20.3, 40, 100, 41.2});
    // Painted only once after moving back, unlike the settled screens above: the position must
    // already be right in the first frame, or the image would jump in the next.
    EXPECT_EQ(changedPixels(between, Renderer::renderScreen()), 0);
}

TEST_F(LayerContentCacheTest, APictureOnTheBufferOfOneLetGoShowsNoneOfItsPixels) {
    auto red = std::make_shared<SwatchView>(Rect{20, 40, 100, 100});
    window->addSubview(red);
    (void)settled();
    ASSERT_TRUE(red->layer()->contentCache().holdsPicture());
    // The view goes with its picture; its buffer is kept for the next picture.
    red->removeFromSuperview();
    // Drops the last reference held here, so the view can go together with its layer and its
    // picture.
    red.reset();
    (void)Renderer::renderScreen();
    const std::size_t kept = keptPictureBufferBytes();
    // 100 points at scale 2 are 200 pixels each way, at 4 bytes a pixel. Without a kept buffer of
    // that size the rest of the test would show nothing.
    ASSERT_GE(kept, 200u * 200 * 4);

    // The same frame as the red view, so that its picture can use the buffer that has just come
    // free.
    auto outline = std::make_shared<OutlineView>(Rect{20, 40, 100, 100});
    window->addSubview(outline);
    Canvas c = settled();
    ASSERT_TRUE(outline->layer()->contentCache().holdsPicture());
    // A smaller total shows that the new picture really took over a used buffer, which the colour
    // check below depends on.
    EXPECT_LT(keptPictureBufferBytes(), kept) << "the picture took no kept buffer";
    // The middle of the outline is clear and shows the white window. Pixels left in the buffer
    // from the earlier picture would make it red.
    EXPECT_EQ(at(c, 70, 90), Color::whiteColor());
    EXPECT_EQ(stalePixels(c), 0);
}
