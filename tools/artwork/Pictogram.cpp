/*
 * Draws one flat symbol by running a small drawing function in 24-unit coordinates on a separate
 * cairo layer, then painting the finished layer once with the ink's alpha. Functions with cut-outs
 * lay their solid shapes first, switch the grid to punching to erase the details, and switch back
 * before adding more ink or returning. They share one cairo context, so operator, line width, caps
 * and joins carry over from shape to shape until the layer is popped.
 */
#include "tools/artwork/Pictogram.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace artwork {

namespace {

using Point = std::pair<double, double>;

// Drawing on the 24-unit grid: solid shapes in the ink, holes punched out of what is there.
class Grid final {
  public:
    explicit Grid(cairo_t* cr) : cr_(cr) {}

    void rect(double x, double y, double w, double h, double r = 0) {
        Painter(cr_).roundedRect({x, y, w, h}, r);
        cairo_fill(cr_);
    }
    void circle(double cx, double cy, double r) {
        // With a leftover current point, cairo_arc would first draw a straight line from it to the
        // start of the circle.
        cairo_new_path(cr_);
        cairo_arc(cr_, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr_);
    }
    void polygon(std::initializer_list<Point> points) {
        path(points, true);
        cairo_fill(cr_);
    }
    void polyline(std::initializer_list<Point> points, double width) {
        path(points, false);
        cairo_set_line_width(cr_, width);
        // Round caps and joins reach half the width past the points: a 1.9 wide line from y 16.8
        // to 20.6 inks 15.85 to 21.55.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    }
    void ring(double cx, double cy, double r, double width) {
        cairo_new_path(cr_);
        cairo_arc(cr_, cx, cy, r, 0, 2 * kPi);
        // The radius runs to the middle of the stroke, so radius 5.9 with width 2.4 inks from 4.7
        // to 7.1.
        cairo_set_line_width(cr_, width);
        cairo_stroke(cr_);
    }
    void star(double cx, double cy, double outer, double inner) {
        cairo_new_path(cr_);
        for (int i = 0; i < 10; ++i) {
            double r = i % 2 ? inner : outer;
            // Ten corners, 36 degrees apart, alternate between the two radii. i = 0 gives -90
            // degrees, an outer tip pointing up because y grows downwards; i = 1 gives an inner
            // corner at -54.
            double angle = -kPi / 2 + i * kPi / 5;
            cairo_line_to(cr_, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }
    // Everything drawn while punching removes ink instead of adding it.
    void punch(bool on) {
        // DEST_OUT clears existing ink by the alpha of the new shape, which is 1 inside the layer,
        // so holes are fully clear. The operator stays set until the next call, hence the closing
        // punch(false) in each function that punches.
        cairo_set_operator(cr_, on ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
    }
    cairo_t* cr() const { return cr_; }

  private:
    void path(std::initializer_list<Point> points, bool closed) {
        cairo_new_path(cr_);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move and needs no case of its own.
        for (auto [x, y] : points)
            cairo_line_to(cr_, x, y);
        if (closed)
            cairo_close_path(cr_);
    }
    cairo_t* cr_;
};

void article(Grid& g) {
    g.rect(4, 2.5, 16, 19, 2);
    g.punch(true);
    g.rect(7, 5.8, 5, 5, 0.6);
    g.rect(13.5, 6, 3.5, 1.4, 0.7);
    g.rect(13.5, 9.2, 3.5, 1.4, 0.7);
    for (double y : {13.0, 15.8, 18.6})
        g.rect(7, y, 10, 1.4, 0.7);
    g.punch(false);
}

void camera(Grid& g) {
    g.rect(2, 7, 20, 13.5, 2.5);
    // The base at y 7.5 lies below the body's top edge at 7, so the two shapes overlap and show no
    // seam.
    g.polygon({{7.8, 7.5}, {9.4, 4}, {14.6, 4}, {16.2, 7.5}});
    g.punch(true);
    g.circle(12, 13.75, 4.7);
    g.rect(17.3, 9, 2.4, 1.5, 0.7);
    g.punch(false);
    // Inked after punching ends: a disc of radius 2.9 in a hole of 4.7 leaves a clear ring 1.8
    // wide.
    g.circle(12, 13.75, 2.9);
}

// The gaps between the parts are simply left blank, for instance from the beam's lower edge at
// 11.3 to the columns at 12.2, so only the round hole in the roof needs punching.
void building(Grid& g) {
    g.polygon({{1.5, 9}, {12, 2.5}, {22.5, 9}});
    g.rect(3, 9.6, 18, 1.7);
    for (double cx : {5.6, 9.87, 14.13, 18.4})
        g.rect(cx - 1.2, 12.2, 2.4, 6.2, 0.4);
    g.rect(3, 18.9, 18, 1.5);
    g.rect(1.8, 20.8, 20.4, 1.7, 0.4);
    g.punch(true);
    g.circle(12, 6.8, 1.2);
    g.punch(false);
}

// Shared by starBubble and chat, which punch their own content afterwards. The tail starts at y
// 15.5, inside the bubble that ends at 17.5, so both read as one shape.
void bubbleShape(Grid& g) {
    g.rect(2, 3, 20, 14.5, 4.5);
    g.polygon({{5.5, 15.5}, {5, 21.5}, {11.5, 16.5}});
}

void starBubble(Grid& g) {
    bubbleShape(g);
    g.punch(true);
    g.star(12, 10.4, 4.6, 1.9);
    g.punch(false);
}

void chat(Grid& g) {
    bubbleShape(g);
    g.punch(true);
    for (double cx : {7.5, 12.0, 16.5})
        g.circle(cx, 10.2, 1.5);
    g.punch(false);
}

void microphone(Grid& g) {
    // A radius of 3.5 is half the width of 7, which makes both ends half circles.
    g.rect(8.5, 2, 7, 12.5, 3.5);
    g.punch(true);
    g.rect(10, 6, 4, 1, 0.5);
    g.rect(10, 8.5, 4, 1, 0.5);
    g.punch(false);
    cairo_t* cr = g.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 5.6, 8.5);
    // Going from pi down to 0 passes pi / 2, below the centre, so the arc cups the capsule;
    // cairo_arc would take the upper half. Its ends at 12 - 6.4 = 5.6 and 12 + 6.4 = 18.4 meet the
    // short uprights.
    cairo_arc_negative(cr, 12, 10.2, 6.4, kPi, 0);
    cairo_line_to(cr, 18.4, 8.5);
    cairo_set_line_width(cr, 1.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    g.polyline({{12, 16.8}, {12, 20.6}}, 1.9);
    g.polyline({{8, 21}, {16, 21}}, 1.9);
}

void briefcase(Grid& g) {
    cairo_t* cr = g.cr();
    Painter(cr).roundedRect({8.6, 3.6, 6.8, 6}, 1.6);
    cairo_set_line_width(cr, 1.9);
    cairo_stroke(cr);
    g.rect(2, 7.2, 20, 14, 2.5);
    g.punch(true);
    g.rect(2, 12.3, 20, 1.4);
    // This hole leaves a clear margin round the clasp inked below: 1 unit at the sides, 0.8 above
    // and under it.
    g.rect(9.6, 10.6, 4.8, 4.8, 1.2);
    g.punch(false);
    g.rect(10.6, 11.4, 2.8, 3.2, 0.6);
}

void person(Grid& g) {
    g.circle(12, 7, 4.3);
    cairo_t* cr = g.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 3.2, 21.8);
    cairo_line_to(cr, 3.2, 19.2);
    cairo_curve_to(cr, 3.2, 15.2, 7.2, 13, 12, 13);
    cairo_curve_to(cr, 16.8, 13, 20.8, 15.2, 20.8, 19.2);
    cairo_line_to(cr, 20.8, 21.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    g.punch(true);
    // The tie is a hole in the shoulders, so they must be filled before it. Its tip at 21.8
    // reaches their lower edge.
    g.polygon({{12, 13.4},
               {13.5, 15},
               {12.7, 16},
               {13.6, 20},
               {12, 21.8},
               {10.4, 20},
               {11.3, 16},
               {10.5, 15}});
    g.punch(false);
}

void newspaper(Grid& g) {
    g.rect(2, 4, 17, 17.5, 1.6);
    g.rect(19.8, 8, 2.6, 13.5, 1.2);
    g.punch(true);
    g.rect(4.5, 6.5, 12, 3.2, 0.5);
    g.rect(4.5, 11.5, 5.5, 4.6, 0.5);
    g.rect(11.5, 11.6, 5, 1.2, 0.6);
    g.rect(11.5, 14.5, 5, 1.2, 0.6);
    g.rect(4.5, 18, 12, 1.2, 0.6);
    g.punch(false);
}

void book(Grid& g) {
    cairo_t* cr = g.cr();
    for (int side : {-1, 1}) {
        // dx is the distance from the spine at x 12, mirrored by side: 0.7 gives 11.3 and 12.7, so
        // the pages stay 1.4 apart without a punch.
        auto x = [side](double dx) { return 12 + side * dx; };
        cairo_new_path(cr);
        cairo_move_to(cr, x(0.7), 6.2);
        cairo_curve_to(cr, x(3.5), 4.4, x(7), 4, x(10.5), 4.6);
        cairo_line_to(cr, x(10.5), 19.6);
        cairo_curve_to(cr, x(7), 19, x(3.5), 19.4, x(0.7), 21.2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    g.punch(true);
    for (int side : {-1, 1}) {
        auto x = [side](double dx) { return 12 + side * dx; };
        for (double y : {9.0, 12.2, 15.4}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x(3), y);
            cairo_curve_to(cr, x(5), y - 0.9, x(6.8), y - 1.1, x(8.6), y - 0.9);
            cairo_set_line_width(cr, 1.1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    g.punch(false);
}

void envelope(Grid& g) {
    g.rect(2, 5, 20, 14.5, 2);
    g.punch(true);
    g.polyline({{3.2, 6.6}, {12, 13.2}, {20.8, 6.6}}, 1.7);
    g.polyline({{3.4, 18.2}, {9.4, 12}}, 1.2);
    g.polyline({{20.6, 18.2}, {14.6, 12}}, 1.2);
    g.punch(false);
}

void lightbulb(Grid& g) {
    g.circle(12, 9.2, 6.8);
    g.polygon({{8, 13.2}, {16, 13.2}, {15.2, 17}, {8.8, 17}});
    g.rect(8.8, 17.9, 6.4, 1.5, 0.75);
    g.rect(9.8, 20, 4.4, 1.5, 0.75);
    g.punch(true);
    g.polyline({{9.6, 9.2}, {12, 12}, {14.4, 9.2}}, 1.2);
    g.polyline({{12, 12}, {12, 16}}, 1.2);
    g.punch(false);
}

void clipboard(Grid& g) {
    g.rect(4, 3.8, 16, 18.4, 2.2);
    g.punch(true);
    g.rect(8, 2.2, 8, 4.6, 1.4);
    for (double y : {10.0, 14.3, 18.6}) {
        g.polyline({{6.6, y}, {7.8, y + 1.2}, {9.9, y - 1.1}}, 1.3);
        g.rect(11.4, y - 0.65, 6.4, 1.3, 0.65);
    }
    g.punch(false);
    // Inked into the hole punched above, which is one unit wider on either side, so the clip
    // stands clear of the board.
    g.rect(9, 1.6, 6, 3.8, 1.2);
}

void home(Grid& g) {
    g.polygon({{5, 11.4}, {12, 5}, {19, 11.4}, {19, 21}, {5, 21}});
    g.polyline({{2.4, 12}, {12, 3.4}, {21.6, 12}}, 2.2);
    g.punch(true);
    // The door reaches 21.2, past the wall's lower edge at 21, so no strip of ink is left under
    // it.
    g.rect(10, 14.6, 4, 6.6, 0.6);
    g.punch(false);
}

void magnifier(Grid& g) {
    g.ring(10.2, 10.2, 5.9, 2.4);
    // The handle starts about 6.2 from the lens centre, within the ring's ink. Its cap of radius
    // 1.5 reaches back to about 4.7, the ring's inner edge, and so stays out of the lens.
    g.polyline({{14.6, 14.6}, {20.4, 20.4}}, 3);
}

void menu(Grid& g) {
    for (double y : {5.6, 10.8, 16.0})
        g.rect(4, y, 16, 2.4, 1.2);
}

void list(Grid& g) {
    for (double y : {6.5, 12.0, 17.5}) {
        g.circle(5, y, 1.6);
        g.rect(8.5, y - 1.1, 12, 2.2, 1.1);
    }
}

void landscape(Grid& g) {
    g.rect(2, 4, 20, 16, 2);
    g.punch(true);
    // Leaves a frame 1.7 thick. The sun and mountains must follow after punching ends, or they
    // would erase instead of draw.
    g.rect(3.7, 5.7, 16.6, 12.6, 0.8);
    g.punch(false);
    g.circle(16.3, 9.4, 1.9);
    g.polygon({{3.7, 18.3}, {9, 10.8}, {12.6, 15.4}, {15, 12.8}, {20.3, 18.3}});
}

void download(Grid& g) {
    g.rect(10.5, 2.5, 3, 9.5, 0.6);
    g.polygon({{6.2, 10.6}, {17.8, 10.6}, {12, 16.8}});
    g.polyline({{4, 16.4}, {4, 20.6}, {20, 20.6}, {20, 16.4}}, 2.1);
}

void pause(Grid& g) {
    g.rect(6.2, 4, 4.2, 16, 1.2);
    g.rect(13.6, 4, 4.2, 16, 1.2);
}

void play(Grid& g) {
    g.polygon({{7.5, 4.5}, {19, 12}, {7.5, 19.5}});
    // Stroking the same outline rounds the corners and grows the triangle by 0.8. The path returns
    // to its first point without being closed, and the round caps cover that corner.
    g.polyline({{7.5, 4.5}, {19, 12}, {7.5, 19.5}, {7.5, 4.5}}, 1.6);
}

void tick(Grid& g) {
    g.polyline({{4.5, 12.5}, {9.8, 17.6}, {19.5, 6.8}}, 3.2);
}

}  // namespace

void drawPictogram(Painter& painter, Pictogram pictogram, Box box, Colour ink) {
    cairo_t* cr = painter.cr();
    cairo_save(cr);
    // On its own layer, punching erases only the symbol and not the picture beneath, and
    // overlapping shapes do not add up when the ink is translucent.
    cairo_push_group(cr);
    cairo_translate(cr, box.x, box.y);
    // Scaling after the move leaves the offset unscaled: with a box 48 wide at x 100, grid x 12
    // lands on 100 + 12 * 2 = 124. A box that is not square stretches the symbol.
    cairo_scale(cr, box.w / 24, box.h / 24);
    // Full alpha here keeps the punches complete; ink.a is applied once when the layer is painted.
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 1);
    Grid grid(cr);
    switch (pictogram) {
        case Pictogram::Article:
            article(grid);
            break;
        case Pictogram::Camera:
            camera(grid);
            break;
        case Pictogram::Building:
            building(grid);
            break;
        case Pictogram::StarBubble:
            starBubble(grid);
            break;
        case Pictogram::Microphone:
            microphone(grid);
            break;
        case Pictogram::Briefcase:
            briefcase(grid);
            break;
        case Pictogram::Person:
            person(grid);
            break;
        case Pictogram::Newspaper:
            newspaper(grid);
            break;
        case Pictogram::Book:
            book(grid);
            break;
        case Pictogram::Envelope:
            envelope(grid);
            break;
        case Pictogram::Lightbulb:
            lightbulb(grid);
            break;
        case Pictogram::Clipboard:
            clipboard(grid);
            break;
        case Pictogram::Home:
            home(grid);
            break;
        case Pictogram::Magnifier:
            magnifier(grid);
            break;
        case Pictogram::Menu:
            menu(grid);
            break;
        case Pictogram::List:
            list(grid);
            break;
        case Pictogram::Landscape:
            landscape(grid);
            break;
        case Pictogram::Download:
            download(grid);
            break;
        case Pictogram::Pause:
            pause(grid);
            break;
        case Pictogram::Play:
            play(grid);
            break;
        case Pictogram::Chat:
            chat(grid);
            break;
        case Pictogram::Tick:
            tick(grid);
            break;
    }
    // Popping also brings back the transform and operator from before the push. The final restore
    // then drops the layer as the caller's source.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, ink.a);
    cairo_restore(cr);
}

}  // namespace artwork
