// The home screen's images: the feature tiles of the grid and their pressed forms, the side
// menu's row icons and header, the background, the logo and the weather symbol.
#include <cmath>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Motifs.h"

namespace artwork {

namespace {

// An entry gives two grid images and, when it has a row, a menu image. The pointers refer to
// string literals, so the table owns nothing and can stay constant.
struct Feature {
    const char* stem;     // grid image stem; "_click" is the pressed form
    const char* caption;  // the feature's name as the app shows it
    Pictogram symbol;
    Colour colour;
    // Null means no row image is made; addHomeArtwork tests this before using the name.
    const char* menuIcon;  // the side menu's row image, when the feature has a row
};

// Nine of the twelve entries name a menu image, so the table yields 12 * 2 + 9 = 33 images.
const Feature kFeatures[] = {
    {"newscenter", "新闻中心", Pictogram::Article, Colour::rgb24(0x2f7bd6), "left_newscenter.png"},
    {"newarea_impression", "新区印象", Pictogram::Camera, Colour::rgb24(0x1798b0),
     "left_newarea_impression.png"},
    {"servicehall", "服务大厅", Pictogram::Building, Colour::rgb24(0x3f5fc2),
     "left_servicehall.png"},
    {"Government_blog", "政务微博", Pictogram::StarBubble, Colour::rgb24(0xcf5a4a),
     "left_Government_blog.png"},
    {"netSpeaker", "网络发言人", Pictogram::Microphone, Colour::rgb24(0x2896d8), "bt_06.png"},
    {"companyInformation", "企业微博", Pictogram::Briefcase, Colour::rgb24(0x2f9a6c), "bt_07.png"},
    {"Personnel_services", "人才服务", Pictogram::Person, Colour::rgb24(0x6a62c6),
     "left_Personnel_services.png"},
    {"Hightech_newspaper", "高新区报", Pictogram::Newspaper, Colour::rgb24(0xd9862a),
     "left_Hightech_newspaper.png"},
    {"reading", "书香阅读", Pictogram::Book, Colour::rgb24(0x4a8f5a), "bt_08.png"},
    {"wardenmail", "区长信箱", Pictogram::Envelope, Colour::rgb24(0x3a7ca5), nullptr},
    {"solicit_opinion", "意见征集", Pictogram::Lightbulb, Colour::rgb24(0xc9782f), nullptr},
    {"questionnaire_survey", "问卷调查", Pictogram::Clipboard, Colour::rgb24(0x5a7db8), nullptr},
};

// Shared by the home background and the app logo's tile, so a change here recolours both.
constexpr Colour kHomeTop = Colour::rgb24(0x1b5aa2);
constexpr Colour kHomeMiddle = Colour::rgb24(0x3a82cc);
constexpr Colour kHomeBottom = Colour::rgb24(0x8ebfe9);

// The district emblem: a ring holding a star over a roof line.
void drawEmblem(Painter& p, double cx, double cy, double r, Colour ink) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // The stroke straddles the path, so the ring's outer edge lies at 0.9r + 0.07r = 0.97r and the
    // emblem stays inside r.
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * kPi);
    p.stroke(ink, r * 0.14);
    cairo_new_path(cr);
    // Ten points 36 degrees apart, starting straight up: even ones lie on the outer radius, odd
    // ones on the inner, which gives a five-pointed star. With no current point, the first
    // cairo_line_to acts as a move.
    for (int i = 0; i < 10; ++i) {
        double rr = (i % 2 ? 0.2 : 0.48) * r;
        double a = -kPi / 2 + i * kPi / 5;
        cairo_line_to(cr, cx + rr * std::cos(a), cy - r * 0.12 + rr * std::sin(a));
    }
    cairo_close_path(cr);
    p.fill(ink);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.55, cy + r * 0.52);
    cairo_line_to(cr, cx, cy + r * 0.3);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.52);
    // Join and cap belong to the context, not to the path, so they may follow the points but must
    // come before the stroke.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    p.stroke(ink, r * 0.12);
}

// Only the sky gradient is opaque; each later layer is translucent white and needs it underneath.
// The glows and the curves' inner points use fixed coordinates that suit the 320-point width
// passed in, so another size needs them adjusted.
void paintHomeBackground(Painter& p, double w, double h) {
    cairo_t* cr = p.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, kHomeTop.r, kHomeTop.g, kHomeTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, kHomeMiddle.r, kHomeMiddle.g, kHomeMiddle.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kHomeBottom.r, kHomeBottom.g, kHomeBottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    // The context takes its own reference to the pattern, so the one held here can be dropped
    // after the fill.
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // Soft light in the upper right and lower left.
    struct Glow {
        double x, y, r, alpha;
    };
    // Each glow fades to zero alpha at its radius, and a gradient keeps its end colour beyond
    // that. Filling the whole image therefore changes nothing outside the circle.
    for (Glow g : {Glow{290, 30, 150, 0.16}, Glow{20, 250, 170, 0.08}}) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(g.x, g.y, 0, g.x, g.y, g.r);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, g.alpha);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }

    // A light sweep under the header.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 74);
    cairo_curve_to(cr, 90, 62, 220, 82, w, 66);
    p.stroke(palette::white.withAlpha(0.22), 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 78);
    cairo_curve_to(cr, 110, 68, 210, 88, w, 72);
    p.stroke(palette::white.withAlpha(0.10), 1);

    // Both skylines end at h - 6, while the band painted last starts at h - 8, so it overlaps
    // their feet by two points. The nearer one is lower, stronger and uses the other outline.
    drawSkyline(p, {0, h - 76, w, 70}, palette::white.withAlpha(0.10), 1);
    drawSkyline(p, {-12, h - 54, w + 24, 48}, palette::white.withAlpha(0.16), 0);
    p.fillRectVertical({0, h - 8, w, 8}, palette::white.withAlpha(0.18),
                       palette::white.withAlpha(0.28));
}

void paintLogo(Painter& p) {
    // With r = 15 the ring reaches about x = 31.6, clear of the text that starts at 39.
    drawEmblem(p, 17, 17.5, 15, palette::white);
    p.text("高新区", {39, 0, 120, 23}, 19, palette::white, Weight::Bold, Align::Left);
    p.text("政务信息服务平台", {40, 22, 120, 11}, 8.5, palette::white.withAlpha(0.85),
           Weight::Regular, Align::Left);
}

void paintWeatherIcon(Painter& p) {
    cairo_t* cr = p.cr();
    Colour sun = Colour::rgb24(0xf7c744);
    // Eight rays at 45-degree steps. They start 5.6 from the centre and the disc ends at 4.2,
    // which leaves a gap even after the round caps.
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        p.line(8 + 5.6 * std::cos(a), 6.5 + 5.6 * std::sin(a), 8 + 7.2 * std::cos(a),
               6.5 + 7.2 * std::sin(a), sun, 1.1);
    }
    p.circle(8, 6.5, 4.2);
    p.fill(sun);
    // The cloud in front.
    cairo_new_path(cr);
    // cairo_arc joins each arc to the previous one with a straight line. The outer arcs both touch
    // y = 15.1 (11.5 + 3.6 and 11.8 + 3.3), so closing the path gives a flat base.
    cairo_arc(cr, 12.5, 11.5, 3.6, kPi * 0.5, kPi * 1.5);
    cairo_arc(cr, 16, 8.6, 4.3, kPi * 1.05, kPi * 1.95);
    // The end angle is below the start, so Cairo adds a full turn and the arc runs from the top
    // through the right side to the bottom.
    cairo_arc(cr, 19.6, 11.8, 3.3, kPi * 1.5, kPi * 0.5);
    cairo_close_path(cr);
    // Filling clears the path, and the cloud is needed twice: as a faint shadow, then in white
    // slightly higher. The copy must be destroyed here.
    cairo_path_t* cloud = cairo_copy_path(cr);
    p.fill(Colour{0, 0.1, 0.25, 0.18});
    cairo_save(cr);
    // The shift must come before the path is appended, since points are converted with the
    // transform in force when they are added.
    cairo_translate(cr, 0, -0.6);
    cairo_new_path(cr);
    cairo_append_path(cr, cloud);
    p.fill(palette::white);
    cairo_restore(cr);
    cairo_path_destroy(cloud);
}

// Every measure is a fraction of size. At 120 the tile starts at 4.8 and is 110.4 wide, the emblem
// ends near y = 69 and the name's box starts at 74.4.
void paintAppLogo(Painter& p, double size) {
    Box tile{size * 0.04, size * 0.04, size * 0.92, size * 0.92};
    p.softShadow(tile.moved(0, size * 0.01), size * 0.2, size * 0.03, Colour{0, 0, 0, 0.25});
    p.fillRoundedRectVertical(tile, size * 0.2, kHomeMiddle.shaded(0.1), kHomeTop);
    drawSkyline(p, {tile.x, tile.bottom() - size * 0.3, tile.w, size * 0.26},
                palette::white.withAlpha(0.14), 0);
    drawEmblem(p, size / 2, size * 0.38, size * 0.2, palette::white);
    p.text("高新区", {tile.x, size * 0.62, tile.w, size * 0.2}, size * 0.16, palette::white);
}

void paintMenuHeader(Painter& p, double w, double h) {
    // The gradient covers the full height, so the one-point highlight and edge lines must follow
    // it.
    p.fillRectVertical({0, 0, w, h}, palette::barTop.shaded(-0.05), palette::barBottom);
    p.fillRect({0, 0, w, 1}, palette::white.withAlpha(0.2));
    p.fillRect({0, h - 1, w, 1}, palette::barEdge);
    drawPictogram(p, Pictogram::Home, {13, 13, 20, 20}, palette::white);
    // A quiet chevron at the far end hints that the panel leads home.
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // Placed from the right edge, but with fixed heights: the tip at 22.5 is the middle of the
    // 45-point header.
    cairo_move_to(cr, w - 22, 17);
    cairo_line_to(cr, w - 16, 22.5);
    cairo_line_to(cr, w - 22, 28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    p.stroke(palette::white.withAlpha(0.6), 2);
}

}  // namespace

// Nothing is drawn here: each entry pairs a file name and size in points with a function that
// paints when it is given a Painter.
void addHomeArtwork(Catalogue& catalogue) {
    for (const Feature& f : kFeatures) {
        std::string stem = f.stem;
        Colour colour = f.colour;
        Pictogram symbol = f.symbol;
        // Held as a std::string so that each closure owns its caption; drawFeatureTile only gets a
        // view of it for the length of the call.
        std::string caption = f.caption;
        catalogue.push_back(
            {stem + ".png", 80, 80, [=](Painter& p) {
                 // The tile sits one point above centre to leave room for its shadow: it ends at
                 // 76, and the shadow reaches 76 + 1.2 + 1.85 = 79.05 of 80.
                 drawFeatureTile(p, {3, 2, 74, 74}, colour, symbol, caption, Pressed::No);
             }});
        catalogue.push_back(
            {stem + "_click.png", 80, 80, [=](Painter& p) {
                 drawFeatureTile(p, {3, 2, 74, 74}, colour, symbol, caption, Pressed::Yes);
             }});
        if (f.menuIcon) {
            catalogue.push_back(
                {f.menuIcon, 30, 30, [=](Painter& p) {
                     // The empty caption selects the larger, centred symbol, about 16 points wide
                     // on this 26-point tile.
                     drawFeatureTile(p, {2, 1.5, 26, 26}, colour, symbol, "", Pressed::No);
                 }});
        }
    }
    // The size appears twice, as the image's and as the painter's argument, and the two must
    // agree.
    catalogue.push_back(
        {"left_nav_title_bg.png", 190, 45, [](Painter& p) { paintMenuHeader(p, 190, 45); }});
    catalogue.push_back(
        {"homebg.png", 320, 460, [](Painter& p) { paintHomeBackground(p, 320, 460); }});
    catalogue.push_back({"bt_logo.png", 160, 35, paintLogo});
    catalogue.push_back({"Weather-Icon.png", 24, 17, paintWeatherIcon});
    catalogue.push_back({"logo.png", 120, 120, [](Painter& p) { paintAppLogo(p, 120); }});
    // The tab bar's item image: drawn dark, as tab images are used by their shape.
    catalogue.push_back({"first.png", 30, 30, [](Painter& p) {
                             drawPictogram(p, Pictogram::Home, {2, 2, 26, 26}, palette::darkText);
                         }});
}

}  // namespace artwork
