#include "platform/ui/TextBackend.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>

#include "platform/ui/Font.h"
#include "platform/ui/FontConfiguration.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its pattern elements behind encoded offsets, which the leak checker cannot
// follow, so live font data looks leaked at exit. GLib's first quark table, made while the
// library loads, is dropped on purpose when the table grows (GStreamer registers many quarks);
// when it grows while GStreamer starts (its registry's names), the dropped block comes from
// gst_init_check. Builds with the sanitizers skip those reports.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:_dl_init\nleak:gst_init_check\n";
}
#endif

namespace platform::text {

namespace {

std::atomic<bool> preparing{false};
std::shared_future<void> preparation;  // written before `preparing` is set
thread_local bool isPreparingThread = false;

}  // namespace

void beginPreparation(std::shared_future<void> done) {
    preparation = std::move(done);
    preparing.store(true, std::memory_order_release);
}

void preparingOnThisThread() {
    isPreparingThread = true;
}

PangoContext* sharedContext() {
    if (preparing.load(std::memory_order_acquire) && !isPreparingThread)
        preparation.wait();
    static PangoContext* context = [] {
        loadFontConfiguration();
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (PANGO_IS_FC_FONT_MAP(map)) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), FcConfigGetCurrent());
        }
        PangoContext* ctx = pango_font_map_create_context(map);
        g_object_unref(map);  // the context keeps it
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(ctx, FALSE);
        pango_context_set_language(ctx, pango_language_from_string("zh-cn"));
        return ctx;
    }();
    return context;
}

PangoFontDescription* newDescription(const Font& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.familyName().c_str());
    pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
    pango_font_description_set_weight(
        description, font.weight() == FontWeight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        description, font.slant() == FontSlant::Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

}  // namespace platform::text
