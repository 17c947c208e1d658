#include "tools/devserver/SampleDrawing.h"

#include <pango/pangocairo.h>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its pattern elements behind encoded offsets, which the leak checker cannot
// follow, so live font data looks leaked at exit. Cairo 1.16 loses a few small buffers when a
// PDF surface finishes. Weak: the app's text backend, when linked
// in, brings its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:_dl_init\nleak:libcairo.so\n";
}
#endif

namespace devserver {

namespace {

std::mutex& drawingMutex() {
    static std::mutex mutex;
    return mutex;
}

PangoFontMap* fontMap() {
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

}  // namespace

std::unique_lock<std::mutex> drawingLock() {
    return std::unique_lock(drawingMutex());
}

double drawText(cairo_t* cr, std::string_view text, const TextStyle& style) {
    PangoContext* context = pango_font_map_create_context(fontMap());
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font =
        pango_font_description_from_string(style.serif ? "Noto Serif CJK SC" : "Noto Sans CJK SC");
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    if (style.bold)
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, static_cast<int>(style.width * PANGO_SCALE));
    if (style.oneLine)
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    else
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    cairo_set_source_rgb(cr, style.red, style.green, style.blue);
    cairo_move_to(cr, style.x, style.y);
    pango_cairo_show_layout(cr, layout);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    return static_cast<double>(height) / PANGO_SCALE;
}

}  // namespace devserver
