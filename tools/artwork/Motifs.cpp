/*
 * Builds the shared motifs by layering Painter calls from back to front: shadow, body, edge, then
 * symbol and text. Later layers cover or tint earlier ones, so the order of calls is part of the
 * look. Many measures are fractions of the box passed in, which lets one function serve several
 * sizes, while fixed ones are in points. Shadows reach outside the box, so callers must leave room
 * around it. Symbols go through drawPictogram, and the skyline and the field also use the Cairo
 * context directly.
 */
#include "tools/artwork/Motifs.h"

#include <array>
#include <cmath>

namespace artwork {

// Pressing darkens the body, pulls the shadow in, strengthens the light edge and moves the
// contents down slightly, while the tile itself keeps its place and size.
void drawFeatureTile(Painter& p, Box tile, Colour colour, Pictogram symbol,
                     std::string_view caption, Pressed pressed) {
    bool down = pressed == Pressed::Yes;
    double radius = tile.w * 0.2;
    p.softShadow(tile.moved(0, down ? 0.5 : 1.2), radius, tile.w * 0.025,
                 Colour{0, 0, 0, down ? 0.18 : 0.28});
    Colour top = down ? colour.shaded(-0.22) : colour.shaded(0.14);
    Colour bottom = down ? colour.shaded(-0.32) : colour.shaded(-0.06);
    p.fillRoundedRectVertical(tile, radius, top, bottom);
    // A faint light edge along the top half keeps the flat tile from looking dull.
    p.strokeRoundedRect(tile, radius, palette::white.withAlpha(down ? 0.55 : 0.18),
                        down ? tile.w * 0.028 : tile.w * 0.012);

    // Added to both symbol and caption so that they move together, by about 0.9 points on a
    // 74-point tile.
    double shift = down ? tile.h * 0.012 : 0;
    bool captioned = !caption.empty();
    double symbolSize = captioned ? tile.w * 0.44 : tile.w * 0.62;
    // On a 74-point tile with a caption the symbol covers about 8.9 to 41.4 from the top and the
    // caption's box starts at 47.4. Without a caption the symbol grows and is centred.
    double symbolTop = captioned ? tile.h * 0.12 : (tile.h - symbolSize) / 2;
    Box symbolBox{tile.midX() - symbolSize / 2, tile.y + symbolTop + shift, symbolSize, symbolSize};
    Colour ink = palette::white.withAlpha(down ? 0.88 : 1);
    drawPictogram(p, symbol, symbolBox, ink);
    if (captioned) {
        // Text is neither wrapped nor shrunk, so the caption must fit: on a 74-point tile the size
        // is 11.84, and five full-width characters take about 59 of the 70 points.
        Box line{tile.x + 2, tile.y + tile.h * 0.64 + shift, tile.w - 4, tile.h * 0.26};
        p.text(caption, line, tile.w * 0.16, ink);
    }
}

void drawBarButtonBody(Painter& p, Box body) {
    // Radius and shadow are fixed in points here, so they don't grow with the body. The shadow
    // needs 1.4 points below it.
    p.softShadow(body.moved(0, 0.6), 5, 0.8, Colour{0, 0, 0, 0.22});
    p.fillRoundedRectVertical(body, 5, palette::barBottom.shaded(-0.05),
                              palette::barEdge.shaded(-0.08));
    p.strokeRoundedRect(body, 5, palette::white.withAlpha(0.28), 1);
}

void drawSkyline(Painter& p, Box area, Colour colour, int variant) {
    // Building outlines as (width, height) in fractions of the area, left to right.
    static constexpr std::array<std::array<double, 2>, 14> outlines[2] = {
        {{{0.06, 0.35},
          {0.05, 0.55},
          {0.08, 0.42},
          {0.04, 0.8},
          {0.07, 0.5},
          {0.09, 0.32},
          {0.05, 0.66},
          {0.06, 0.95},
          {0.08, 0.45},
          {0.05, 0.6},
          {0.09, 0.38},
          {0.06, 0.72},
          {0.07, 0.48},
          {0.15, 0.3}}},
        {{{0.08, 0.5},
          {0.06, 0.7},
          {0.05, 0.4},
          {0.09, 0.58},
          {0.04, 0.9},
          {0.07, 0.44},
          {0.06, 0.62},
          {0.1, 0.36},
          {0.05, 0.78},
          {0.07, 0.52},
          {0.06, 0.4},
          {0.08, 0.66},
          {0.05, 0.46},
          {0.14, 0.34}}},
    };
    // Any non-negative variant works, as even and odd ones alternate between the two outlines. A
    // negative odd one would index before the table.
    const auto& outline = outlines[variant % 2];
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, area.x, area.bottom());
    double x = area.x;
    // Each building adds a flat roof; the line to the next roof's start forms the wall between
    // them. The widths of each outline add up to 1, so the row spans the area. A height of 0.95 in
    // a 70-point area rises 66.5 points.
    for (const auto& [w, h] : outline) {
        double top = area.bottom() - h * area.h;
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + w * area.w, top);
        x += w * area.w;
    }
    // Carries the last roof to the exact right edge, whatever rounding the summed widths have
    // gathered.
    cairo_line_to(cr, area.right(), area.bottom() - outline.back()[1] * area.h);
    cairo_line_to(cr, area.right(), area.bottom());
    cairo_close_path(cr);
    p.fill(colour);
}

void drawPicturePlaceholder(Painter& p, Box box, double symbolSize) {
    p.fillRectVertical(box, palette::paleBlue, palette::paleBlue.shaded(-0.08));
    Box symbol{box.midX() - symbolSize / 2, box.midY() - symbolSize / 2, symbolSize, symbolSize};
    drawPictogram(p, Pictogram::Landscape, symbol, palette::skyBlue.shaded(-0.12));
}

void drawField(Painter& p, Box box, double radius) {
    p.fillRoundedRect(box, radius, palette::white);
    // A soft inner shade along the top edge, as fields usually have.
    cairo_t* cr = p.cr();
    // A clip stays in force until the state is restored, so the save and restore keep it from
    // cutting off later drawing. It holds the square shade inside the rounded corners.
    cairo_save(cr);
    p.roundedRect(box, radius);
    cairo_clip(cr);
    p.fillRectVertical({box.x, box.y, box.w, 4}, Colour{0.2, 0.3, 0.45, 0.10},
                       Colour{0.2, 0.3, 0.45, 0});
    cairo_restore(cr);
    // Drawn after the clip is lifted, and last, so the border lies over the shade's edge.
    p.strokeRoundedRect(box, radius, palette::borderGrey, 1);
}

void drawActionButton(Painter& p, Box box, std::string_view label, double size,
                      const Pictogram* symbol) {
    double radius = box.h * 0.2;
    p.softShadow(box.moved(0, 1), radius, 1.5, Colour{0, 0, 0, 0.22});
    p.fillRoundedRectVertical(box, radius, palette::blue.shaded(0.1), palette::deepBlue);
    p.strokeRoundedRect(box, radius, palette::white.withAlpha(0.22), 1);
    double textWidth = p.textWidth(label, size);
    // A null symbol means the label alone is centred in the box.
    if (!symbol) {
        p.text(label, box, size, palette::white);
        return;
    }
    double symbolSize = size * 1.1, gap = size * 0.35;
    // Symbol, gap and label are centred as one group: with size 10 and a 40-point label the group
    // is 11 + 3.5 + 40 = 54.5 wide and starts 27.25 left of the middle.
    double left = box.midX() - (symbolSize + gap + textWidth) / 2;
    drawPictogram(p, *symbol, {left, box.midY() - symbolSize / 2, symbolSize, symbolSize},
                  palette::white);
    // The box is exactly as wide as the label, so centring the text in it starts the label right
    // after the gap.
    p.text(label, {left + symbolSize + gap, box.y, textWidth, box.h}, size, palette::white);
}

void drawPill(Painter& p, Box pill, Colour colour, Pictogram symbol, std::string_view label,
              double size) {
    double radius = pill.h / 2;
    p.softShadow(pill.moved(0, 0.8), radius, 0.8, Colour{0, 0, 0, 0.2});
    p.fillRoundedRectVertical(pill, radius, colour.shaded(0.12), colour.shaded(-0.1));
    // Symbol and gap follow the pill's height but the label follows size, so the two must be
    // chosen to match. A 20-point pill gets a 12-point symbol and a 2.4-point gap.
    double symbolSize = pill.h * 0.6;
    double textWidth = p.textWidth(label, size);
    double gap = pill.h * 0.12;
    double left = pill.midX() - (symbolSize + gap + textWidth) / 2;
    drawPictogram(p, symbol, {left, pill.midY() - symbolSize / 2, symbolSize, symbolSize},
                  palette::white);
    p.text(label, {left + symbolSize + gap, pill.y, textWidth, pill.h}, size, palette::white);
}

}  // namespace artwork
