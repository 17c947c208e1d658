#pragma once
// The font configuration of the process: the system's fontconfig setup with the aliases of
// resources/fonts.conf ahead of it, made current for the whole process. Text measuring and drawing
// load it on first use; the host calls `loadFontConfiguration` at start, before the toolkit
// initialises its fonts, so native text fields resolve the same families.

#include <string>

namespace platform {

// Idempotent. False when fonts.conf could not be read (the system setup is used alone).
bool loadFontConfiguration();

// The path of the fonts.conf that was read, or empty when none was.
std::string fontConfigurationFile();

}  // namespace platform
