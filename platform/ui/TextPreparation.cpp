#include "platform/ui/TextPreparation.h"

#include <pango/pango.h>

#include "platform/ui/FontConfiguration.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBackend.h"

namespace platform {

TextPreparation::TextPreparation() {
    text::beginPreparation(prepared_.get_future().share());
    thread_ = std::jthread([this] {
        text::preparingOnThisThread();
        loadFontConfiguration();
        configured_.set_value();
        // The time's font: its set of faces and their shaping, and the metrics Font places
        // baselines with, all kept by the shared context.
        const Font font = StatusBar::timeFont();
        PangoFontDescription* description = text::newDescription(font);
        PangoLayout* layout = pango_layout_new(text::sharedContext());
        pango_layout_set_font_description(layout, description);
        pango_layout_set_text(layout, "00:00", -1);
        pango_layout_get_extents(layout, nullptr, nullptr);
        g_object_unref(layout);
        pango_font_description_free(description);
        text::measuredAscentShare(font);
        prepared_.set_value();
    });
}

TextPreparation::~TextPreparation() {
    if (thread_.joinable())
        thread_.join();
}

void TextPreparation::waitForFontConfiguration() {
    if (configuredFuture_.valid())
        configuredFuture_.get();
}

}  // namespace platform
