#include "platform/ui/TextPreparation.h"

#include <cairo.h>

#include "platform/ui/FontConfiguration.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextDrawing.h"

namespace platform {

TextPreparation::TextPreparation()
    : thread_([this] {
          loadFontConfiguration();
          configured_.set_value();
          cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
          cairo_t* cr = cairo_create(scratch);
          cairo_scale(cr, 2, 2);
          TextStyle style;
          style.font = StatusBar::timeFont();
          drawText(cr, "00:00", {0, 0, 32, 16}, style);
          cairo_destroy(cr);
          cairo_surface_destroy(scratch);
      }) {}

TextPreparation::~TextPreparation() {
    waitForText();
}

void TextPreparation::waitForFontConfiguration() {
    if (configuredFuture_.valid())
        configuredFuture_.get();
}

void TextPreparation::waitForText() {
    if (thread_.joinable())
        thread_.join();
}

}  // namespace platform
