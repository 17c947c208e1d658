#pragma once
// artwork::writeArtwork: renders one catalogue entry at a scale and writes it into a folder,
// as "name.png" at 1x and "name@2x.png" at 2x (".jpg" names as JPEG).

#include <string>

#include "tools/artwork/Artwork.h"

namespace artwork {

// The file name of `name` at `scale` (1 or 2).
std::string fileNameAtScale(const std::string& name, int scale);

// False with `error` set when the image cannot be written.
bool writeArtwork(const Artwork& artwork, const std::string& folder, int scale, std::string& error);

}  // namespace artwork
