#pragma once
// Pango objects shared by font, measuring and drawing code inside platform/ui (not for use
// elsewhere). One Pango context over the process's font configuration, with fixed rendering
// options (no hinting, unhinted metrics, grey antialiasing, unrounded glyph positions) so the
// same text lays out the same way in measurements, on screen and in bitmaps.
// Main thread only, but for TextPreparation's thread: while it readies the context, another
// thread's first sharedContext() waits for it to end.

#include <future>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

class Font;

namespace text {

PangoContext* sharedContext();
// A new description of the font (absolute size in points); the caller frees it.
PangoFontDescription* newDescription(const Font& font);
// The share of the font's line above the baseline, measured (Font caches it per face).
double measuredAscentShare(const Font& font);

// Called before the preparing thread starts: until `done` is ready, sharedContext() waits for
// it on every thread but the one that has called preparingOnThisThread().
void beginPreparation(std::shared_future<void> done);
void preparingOnThisThread();

}  // namespace text
}  // namespace platform
