#pragma once
// Pango objects shared by font, measuring and drawing code inside platform/ui (not for use
// elsewhere). One Pango context over the process's font configuration, with fixed rendering
// options (no hinting, unhinted metrics, grey antialiasing, unrounded glyph positions) so the
// same text lays out the same way in measurements, on screen and in bitmaps.
// Main thread only.

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

class Font;

namespace text {

PangoContext* sharedContext();
// A new description of the font (absolute size in points); the caller frees it.
PangoFontDescription* newDescription(const Font& font);

}  // namespace text
}  // namespace platform
