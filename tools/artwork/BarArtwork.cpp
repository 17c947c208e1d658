// Navigation-bar backgrounds and buttons, and the status-bar notice background.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Motifs.h"

namespace artwork {

namespace {

// The bar: a blue gradient with a light top edge and, in the bottom 8 points that stay
// unstretched, a dark edge line.
void paintBar(Painter& p, double w, double h) {
    p.fillRectVertical({0, 0, w, h - 2}, palette::barTop, palette::barBottom);
    p.fillRect({0, 0, w, 1}, palette::white.withAlpha(0.30));
    p.fillRect({0, h - 3, w, 1}, palette::white.withAlpha(0.10));
    p.fillRect({0, h - 2, w, 2}, palette::barEdge);
}

// The feature bar adds a faint skyline at both ends and a soft light behind the title.
void paintFeatureBar(Painter& p, double w, double h) {
    paintBar(p, w, h);
    cairo_t* cr = p.cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.3);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h - 2);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    drawSkyline(p, {0, 14, 90, 28}, palette::white.withAlpha(0.08), 0);
    drawSkyline(p, {w - 90, 14, 90, 28}, palette::white.withAlpha(0.08), 1);
}

void paintBackButton(Painter& p) {
    // An arrow-shaped button pointing left, with its word.
    cairo_t* cr = p.cr();
    auto outline = [cr](double inset) {
        double r = 4 - inset;
        cairo_new_path(cr);
        cairo_move_to(cr, 5 + inset * 1.4, 20);
        cairo_line_to(cr, 16 + inset * 0.6, 7 + inset);
        cairo_arc(cr, 50 - 4, 7 + 4, r, -kPi / 2, 0);
        cairo_arc(cr, 50 - 4, 33 - 4, r, 0, kPi / 2);
        cairo_line_to(cr, 16 + inset * 0.6, 33 - inset);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 0.7);
    outline(0);
    p.fill(Colour{0, 0, 0, 0.22});
    cairo_restore(cr);
    outline(0);
    p.fillVertical(palette::barBottom.shaded(-0.05), palette::barEdge.shaded(-0.08), 7, 33);
    outline(0.5);
    p.stroke(palette::white.withAlpha(0.28), 1);
    p.text("返回", {17, 7, 32, 26}, 13, palette::white);
}

void paintSymbolButton(Painter& p, Pictogram symbol) {
    drawBarButtonBody(p, {7, 7, 41, 26});
    drawPictogram(p, symbol, {17.5, 10, 20, 20}, palette::white);
}

}  // namespace

void addBarArtwork(Catalogue& catalogue) {
    catalogue.push_back({"titlebar.png", 320, 44, [](Painter& p) { paintBar(p, 320, 44); }});
    catalogue.push_back(
        {"btitlebar.png", 320, 44, [](Painter& p) { paintFeatureBar(p, 320, 44); }});
    catalogue.push_back({"returnback_btn.png", 55, 40, paintBackButton});
    catalogue.push_back(
        {"nhomeback_btn.png", 55, 40, [](Painter& p) { paintSymbolButton(p, Pictogram::Menu); }});
    catalogue.push_back(
        {"search_btn.png", 55, 40, [](Painter& p) { paintSymbolButton(p, Pictogram::Magnifier); }});
    // A plain button body; the screens lay their own two-character label over it.
    catalogue.push_back({"bt_01.png", 55, 40, [](Painter& p) {
                             drawBarButtonBody(p, {5, 6, 43, 28});
                         }});
    catalogue.push_back({"nav_menu_icon.png", 20, 20, [](Painter& p) {
                             drawPictogram(p, Pictogram::List, {0, 0, 20, 20}, palette::white);
                         }});
    // Behind black notice text, stretched sideways from its third column.
    catalogue.push_back(
        {"statusbar_background.png", 5, 20, [](Painter& p) {
             p.fillRectVertical({0, 0, 5, 19}, Colour::rgb24(0xf6f8fb), Colour::rgb24(0xdbe3ed));
             p.fillRect({0, 19, 5, 1}, palette::borderGrey);
         }});
}

}  // namespace artwork
