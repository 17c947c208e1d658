// Buttons, input frames, checkboxes, pull arrows and page dots.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Motifs.h"

namespace artwork {

namespace {

// A page download button's face: 52 x 28 points, centred in its 60 x 43 button.
Artwork downloadButton(const char* name, Colour colour, Pictogram symbol, const char* label) {
    // The captures are copies, because the function runs long after this call has returned. Only
    // the pointer to the label is copied, so the text must live as long as the catalogue, as a
    // string literal does.
    return {name, 52, 28, [=](Painter& p) {
                drawPill(p, {1, 1, 50, 25}, colour, symbol, label, 11.5);
            }};
}

// The 72 x 26 pill is centred in the 82 x 50 image: 5 points stay free at each side and 12 above
// and below.
Artwork blogButton(const char* name, Colour colour, const char* label) {
    return {name, 82, 50, [=](Painter& p) {
                drawPill(p, {5, 12, 72, 26}, colour, Pictogram::Chat, label, 10.5);
            }};
}

// The box leaves 3.5 points on each side of the 28-point image. Both states use the same box, so
// swapping the images does not make the control jump.
void paintCheckbox(Painter& p, bool ticked) {
    Box box{3.5, 3.5, 21, 21};
    // The shadow is painted first and 0.8 points lower, so the face covers all but a thin rim at
    // the bottom.
    p.fillRoundedRect(box.moved(0, 0.8), 5, Colour{0, 0, 0, 0.12});
    if (ticked) {
        p.fillRoundedRectVertical(box, 5, palette::blue.shaded(0.1), palette::deepBlue);
        drawPictogram(p, Pictogram::Tick, box.inset(3.5), palette::white);
        return;
    }
    p.fillRoundedRectVertical(box, 5, palette::white, Colour::rgb24(0xeef2f6));
    p.strokeRoundedRect(box, 5, Colour::rgb24(0x98a6b6), 1.5);
}

// The drop-down end of a combo field: square on its left, where the field meets it.
void paintDropDown(Painter& p, bool open) {
    cairo_t* cr = p.cr();
    double w = 40, h = 35, r = 5;
    // An inset shrinks the corner radius but keeps its centre, so the inner outline runs parallel
    // to the outer one. cairo_arc itself draws the line that leads to the start of each corner.
    auto outline = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, inset, inset);
        cairo_arc(cr, w - r, r, r - inset, -kPi / 2, 0);
        cairo_arc(cr, w - r, h - r, r - inset, 0, kPi / 2);
        cairo_line_to(cr, inset, h - inset);
        cairo_close_path(cr);
    };
    outline(0);
    if (open) {
        p.fillVertical(palette::paleBlue, palette::skyBlue, 0, h);
    } else {
        p.fillVertical(Colour::rgb24(0xf8fafc), Colour::rgb24(0xdfe6ee), 0, h);
    }
    // Half a point of inset keeps the one-point border inside the image: its right edge is centred
    // on 39.5 and reaches 40.
    outline(0.5);
    p.stroke(palette::borderGrey, 1);
    cairo_new_path(cr);
    // y grows downwards, so the open state, with its tip at 13.5 above a base at 20.5, points up,
    // and the closed one points down.
    if (open) {
        cairo_move_to(cr, 14, 20.5);
        cairo_line_to(cr, 26, 20.5);
        cairo_line_to(cr, 20, 13.5);
    } else {
        cairo_move_to(cr, 14, 14.5);
        cairo_line_to(cr, 26, 14.5);
        cairo_line_to(cr, 20, 21.5);
    }
    cairo_close_path(cr);
    p.fill(open ? palette::deepBlue : palette::textGrey);
}

// The pull-to-refresh arrow, pointing down or up; 30 x 55 points.
void paintPullArrow(Painter& p, bool up) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // Mirrors the drawing by mapping y to 55 - y, so the tip at 51 lands on 4 and one outline
    // serves both directions.
    if (up) {
        cairo_translate(cr, 0, 55);
        cairo_scale(cr, 1, -1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 4);
    cairo_line_to(cr, 18, 4);
    cairo_line_to(cr, 18, 33);
    cairo_line_to(cr, 26.5, 33);
    cairo_line_to(cr, 15, 51);
    cairo_line_to(cr, 3.5, 33);
    cairo_line_to(cr, 12, 33);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Filling in Cairo uses up the current path, so a copy is kept and put back for the stroke.
    // The copy has to be appended under the same transform and released by hand.
    cairo_path_t* arrow = cairo_copy_path(cr);
    p.fillVertical(palette::skyBlue, palette::blue, 4, 51);
    cairo_append_path(cr, arrow);
    p.stroke(palette::deepBlue.withAlpha(0.6), 1);
    cairo_path_destroy(arrow);
    cairo_restore(cr);
}

}  // namespace

// The width and height of each entry must agree with the coordinates its function paints, because
// anything drawn beyond them is cut off.
void addControlArtwork(Catalogue& catalogue) {
    catalogue.push_back(
        downloadButton("bt_download_n.png", palette::blue, Pictogram::Download, "下载"));
    catalogue.push_back(downloadButton("bt_pause_n.png", palette::amber, Pictogram::Pause, "暂停"));
    catalogue.push_back(
        downloadButton("bt_continue_n.png", Colour::rgb24(0x1798b0), Pictogram::Play, "继续"));
    catalogue.push_back(
        downloadButton("bt_reading_n.png", palette::green, Pictogram::Book, "阅读"));
    catalogue.push_back(blogButton("bt_sina_blog_n.png", palette::coral, "新浪微博"));
    catalogue.push_back(blogButton("bt_tencent_blog_n.png", Colour::rgb24(0x2b8fd8), "腾讯微博"));

    catalogue.push_back(
        {"question_checkbox.png", 28, 28, [](Painter& p) { paintCheckbox(p, false); }});
    catalogue.push_back(
        {"question_checkbox_click.png", 28, 28, [](Painter& p) { paintCheckbox(p, true); }});
    catalogue.push_back(
        {"pulldown_btnnn.png", 40, 35, [](Painter& p) { paintDropDown(p, false); }});
    catalogue.push_back(
        {"pulldown_btnnn_click.png", 40, 35, [](Painter& p) { paintDropDown(p, true); }});

    catalogue.push_back({"frame1.png", 160, 35, [](Painter& p) {
                             drawField(p, {0, 0, 160, 35}, 5);
                         }});
    catalogue.push_back({"frame2.png", 220, 35, [](Painter& p) {
                             drawField(p, {0, 0, 220, 35}, 5);
                         }});
    catalogue.push_back({"input_btn.png", 290, 35, [](Painter& p) {
                             drawField(p, {0, 0, 290, 35}, 6);
                         }});
    catalogue.push_back({"bg_login_frame.png", 300, 43, [](Painter& p) {
                             drawField(p, {0, 0, 300, 43}, 6);
                         }});

    catalogue.push_back({"searchbtn.png", 160, 50, [](Painter& p) {
                             // The symbol is a local variable because the drawing call takes its
                             // address; the pointer is valid only until this function returns.
                             Pictogram symbol = Pictogram::Magnifier;
                             drawActionButton(p, {3, 3, 154, 43}, "搜 索", 18, &symbol);
                         }});
    catalogue.push_back({"submit_btn.png", 160, 50, [](Painter& p) {
                             Pictogram symbol = Pictogram::Tick;
                             drawActionButton(p, {3, 3, 154, 43}, "提 交", 18, &symbol);
                         }});
    catalogue.push_back({"addMore.png", 280, 35, [](Painter& p) {
                             // The half-point offset makes the one-point border cover whole
                             // points, from 0 to 280 across. The shadow, moved down by 1, ends at
                             // 34.5 and still fits into the 35 points.
                             Box box{0.5, 0.5, 279, 33};
                             p.fillRoundedRect(box.moved(0, 1), 6, Colour{0, 0, 0, 0.08});
                             p.fillRoundedRectVertical(box, 6, palette::white, palette::paleBlue);
                             p.strokeRoundedRect(box, 6, palette::skyBlue, 1);
                             p.text("点击加载更多", box, 14, palette::deepBlue);
                         }});

    catalogue.push_back({"blueArrow.png", 30, 55, [](Painter& p) { paintPullArrow(p, false); }});
    catalogue.push_back({"blueArrow2.png", 30, 55, [](Painter& p) { paintPullArrow(p, true); }});

    catalogue.push_back({"page_on.png", 7, 7, [](Painter& p) {
                             p.circle(3.5, 3.5, 3.2);
                             p.fill(palette::white);
                         }});
    catalogue.push_back({"page_off.png", 7, 7, [](Painter& p) {
                             // The circle is the same as for page_on and only the opacity differs,
                             // so a dot keeps its size and place when the page changes. Its
                             // diameter of 6.4 leaves 0.3 points on each side.
                             p.circle(3.5, 3.5, 3.2);
                             p.fill(palette::white.withAlpha(0.42));
                         }});
}

}  // namespace artwork
