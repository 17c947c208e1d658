// Backgrounds of rows, cards and pages, and the pictures shown until the real ones arrive.
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Motifs.h"

namespace artwork {

namespace {

// A white card with a thin border and a hairline shadow, transparent outside its corners.
void paintCard(Painter& p, double w, double h, double radius) {
    // The half-point side margins and the spare bottom point leave room for the shadow: at 300 by
    // 130 the card ends at y = 129 and its copy, moved down by one, at 130.
    Box card{0.5, 0, w - 1, h - 1};
    p.fillRoundedRect(card.moved(0, 1), radius, Colour{0.1, 0.2, 0.3, 0.10});
    // White covers the shadow except for the strip below the card. The border comes last so that
    // neither fill hides it.
    p.fillRoundedRect(card, radius, palette::white);
    p.strokeRoundedRect(card, radius, palette::lineGrey, 1);
}

void paintRowBackground(Painter& p, double w, double h) {
    p.fillRectVertical({0, 0, w, h}, palette::white, Colour::rgb24(0xf1f5f9));
    // The separator takes the last point of the height, so stacked rows show one line between
    // them.
    p.fillRect({0, h - 1, w, 1}, palette::lineGrey);
}

// The quote box of a relayed post: a pale box with a small pointer at its top left. The
// pointer stays left of every stretched column and above every stretched row.
void paintQuoteBox(Painter& p, double w, double h) {
    cairo_t* cr = p.cr();
    // The half-point offsets put a one-point stroke on whole points: the left line covers 0 to 1,
    // and at h = 19 the bottom one covers 18 to 19.
    double top = 5.5, r = 2.5, left = 0.5, right = w - 0.5, bottom = h - 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, left + r, top);
    // The pointer's base runs from 18 to 30 with its tip at 24, whatever the width.
    cairo_line_to(cr, 18, top);
    cairo_line_to(cr, 24, 0.8);
    cairo_line_to(cr, 30, top);
    // Only the corners are spelled out: Cairo draws the straight sides by joining each arc to the
    // end of the one before, so the clockwise order matters.
    cairo_arc(cr, right - r, top + r, r, -kPi / 2, 0);
    cairo_arc(cr, right - r, bottom - r, r, 0, kPi / 2);
    cairo_arc(cr, left + r, bottom - r, r, kPi / 2, kPi);
    cairo_arc(cr, left + r, top + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    // The fill clears the path, so a copy is kept for the stroke, which must come second to leave
    // its inner half visible.
    cairo_path_t* outline = cairo_copy_path(cr);
    p.fill(Colour::rgb24(0xeff3f8));
    cairo_append_path(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    p.stroke(Colour::rgb24(0xc5d0dc), 1);
    cairo_path_destroy(outline);
}

// A top-news picture: a district skyline under a coloured sky, with the lower edge darkened
// so white captions and page dots read on it.
void paintBannerPicture(Painter& p, double w, double h, Colour sky, int variant) {
    // Painted from far to near: sky, sunlight, pale skyline, darker skyline, caption shade. Each
    // later layer is translucent and tints those below.
    p.fillRectVertical({0, 0, w, h}, sky.shaded(-0.15), sky.shaded(0.35));
    cairo_t* cr = p.cr();
    // At 320 by 140 the light is centred on (240, 42) and fades out 112 points away.
    cairo_pattern_t* sun =
        cairo_pattern_create_radial(w * 0.75, h * 0.3, 0, w * 0.75, h * 0.3, h * 0.8);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    drawSkyline(p, {0, h * 0.3, w, h * 0.62}, palette::white.withAlpha(0.22), variant);
    // drawSkyline takes the variant modulo two, so adding one always picks the other outline. The
    // 20-point overhang on both sides widens the near buildings and keeps their ends out of the
    // picture.
    drawSkyline(p, {-20, h * 0.5, w + 40, h * 0.5}, sky.shaded(-0.35).withAlpha(0.55), variant + 1);
    // The shade has a fixed height: in a 140-point picture it darkens from y = 106 down.
    p.fillRectVertical({0, h - 34, w, 34}, Colour{0, 0, 0, 0}, Colour{0, 0, 0, 0.35});
}

void paintPhotoStack(Painter& p, double w, double h) {
    cairo_t* cr = p.cr();
    Box photo{w * 0.14, h * 0.12, w * 0.72, h * 0.72};
    // Angles are in radians, about 6 degrees anticlockwise and 4 clockwise. The upright photo is
    // drawn afterwards so that it lies on top.
    for (double angle : {-0.10, 0.07}) {
        cairo_save(cr);
        // Moving the centre to the origin, turning and moving back makes the card turn about its
        // own middle. The calls read in reverse, as the last one applies to the points first.
        cairo_translate(cr, photo.midX(), photo.midY());
        cairo_rotate(cr, angle);
        cairo_translate(cr, -photo.midX(), -photo.midY());
        p.fillRoundedRect(photo.moved(0, 1), 3, Colour{0, 0, 0, 0.12});
        p.fillRoundedRect(photo, 3, palette::white);
        p.strokeRoundedRect(photo, 3, palette::lineGrey, 1);
        // Without the restore the second card's tilt would add to the first's, and the top photo
        // would be tilted too.
        cairo_restore(cr);
    }
    p.fillRoundedRect(photo.moved(0, 1), 3, Colour{0, 0, 0, 0.15});
    p.fillRoundedRect(photo, 3, palette::white);
    p.strokeRoundedRect(photo, 3, palette::lineGrey, 1);
    // The five-point inset leaves the white print border visible around the picture.
    drawPicturePlaceholder(p, photo.inset(5), photo.h * 0.5);
}

}  // namespace

// Entries only record how to paint. The canvas size and the size inside each lambda are separate
// numbers, so change them together.
void addListArtwork(Catalogue& catalogue) {
    catalogue.push_back(
        {"whiteground.png", 300, 130, [](Painter& p) { paintCard(p, 300, 130, 6); }});
    catalogue.push_back(
        {"whiteground2.png", 300, 30, [](Painter& p) { paintCard(p, 300, 30, 4); }});
    catalogue.push_back(
        {"whiteground3.png", 300, 66, [](Painter& p) { paintCard(p, 300, 66, 6); }});
    // Stretched from its eleventh column and row: corners and border stay crisp.
    catalogue.push_back(
        {"table_header_bg.png", 30, 30, [](Painter& p) { paintCard(p, 30, 30, 5); }});
    catalogue.push_back({"di.png", 320, 50, [](Painter& p) { paintRowBackground(p, 320, 50); }});
    catalogue.push_back({"greybg.png", 320, 460, [](Painter& p) {
                             p.fillRect({0, 0, 320, 460}, palette::pageGrey);
                         }});
    // At this height the sides are straight only from y = 8 to y = 16; a stretch outside that
    // range would distort the corners or the pointer.
    catalogue.push_back({"回复显示框.png", 302, 19, [](Painter& p) { paintQuoteBox(p, 302, 19); }});

    catalogue.push_back({"acquiescent_pic.png", 133, 105, [](Painter& p) {
                             drawPicturePlaceholder(p, {0, 0, 133, 105}, 46);
                         }});
    catalogue.push_back({"acquiescent_banner.png", 320, 140, [](Painter& p) {
                             paintBannerPicture(p, 320, 140, palette::blue.shaded(0.25), 0);
                             drawPictogram(p, Pictogram::Landscape, {136, 38, 48, 48},
                                           palette::white.withAlpha(0.55));
                         }});
    const Colour slides[] = {palette::blue, Colour::rgb24(0x1798b0), Colour::rgb24(0x3f5fc2)};
    // The bound must match the number of colours. File names count from 1 and variants from 0, so
    // the first colour gives 1.png with variant 0.
    for (int i = 0; i < 3; ++i) {
        Colour sky = slides[i];
        catalogue.push_back({std::to_string(i + 1) + ".png", 320, 140,
                             [sky, i](Painter& p) { paintBannerPicture(p, 320, 140, sky, i); }});
    }
    catalogue.push_back({"background.jpg", 320, 240, [](Painter& p) {
                             drawPicturePlaceholder(p, {0, 0, 320, 240}, 72);
                         }});
    catalogue.push_back({"rr_side.png", 160, 106, [](Painter& p) {
                             // The placeholder is six points smaller each way, so this white shows
                             // as a three-point frame.
                             p.fillRect({0, 0, 160, 106}, palette::white);
                             drawPicturePlaceholder(p, {3, 3, 154, 100}, 46);
                         }});
    catalogue.push_back(
        {"photo_pic.png", 140, 105, [](Painter& p) { paintPhotoStack(p, 140, 105); }});

    // The text box behind a composer: stretched from row 20 (or 15), so the top corners stay
    // above it and the bottom ones well below.
    catalogue.push_back({"input_window.png", 320, 44, [](Painter& p) {
                             p.fillRect({0, 0, 320, 44}, Colour::rgb24(0xeef2f6));
                             // The field spans y = 5 to 39 with a radius of 6, so its sides are
                             // straight between 11 and 33.
                             drawField(p, {5, 5, 310, 34}, 6);
                         }});
    catalogue.push_back(
        {"xiala-beijing.png", 80, 90, [](Painter& p) {
             p.fillRectVertical({0, 0, 80, 90}, palette::white, Colour::rgb24(0xf3f6fa));
             // A zero radius makes roundedRect fall back to a plain rectangle, which gives square
             // corners.
             p.strokeRoundedRect({0, 0, 80, 90}, 0, palette::borderGrey, 1);
         }});
    catalogue.push_back({"xian.png", 80, 1, [](Painter& p) {
                             p.fillRect({0, 0, 80, 1}, palette::lineGrey);
                         }});
    catalogue.push_back({"moveline.png", 80, 2, [](Painter& p) {
                             // A radius of half the height turns both ends into semicircles.
                             p.fillRoundedRect({0, 0, 80, 2}, 1, palette::blue);
                         }});
    catalogue.push_back({"chulizhong.png", 55, 14, [](Painter& p) {
                             p.fillRoundedRect({0, 0, 55, 14}, 7, palette::amber);
                             p.text("处理中", {0, 0, 55, 14}, 9, palette::white);
                         }});
    catalogue.push_back({"right.png", 9, 15, [](Painter& p) {
                             cairo_t* cr = p.cr();
                             cairo_new_path(cr);
                             // The two-point stroke reaches one point past the path, so the ends
                             // at y = 2 and 13 stay inside the 15-point height.
                             cairo_move_to(cr, 2, 2);
                             cairo_line_to(cr, 7, 7.5);
                             cairo_line_to(cr, 2, 13);
                             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                             cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                             p.stroke(Colour::rgb24(0xa3adb9), 2);
                         }});
}

}  // namespace artwork
