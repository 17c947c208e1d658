#pragma once
// The image picker's photo library on the desktop: GTK's file chooser, showing picture files
// only (the formats the picture decoder reads), modal over the host window.

namespace platform {

// Installs the chooser for image pickers; call once the GTK window exists.
void installImageFileChooser();

}  // namespace platform
