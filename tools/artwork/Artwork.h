#pragma once
// artwork::Artwork: one bundle image the application names, with its size in points and the
// function that paints it. The catalogue lists every such image; the writer renders each one
// at 1x and at 2x ("name@2x.png").

#include <functional>
#include <string>
#include <vector>

#include "tools/artwork/Painter.h"

namespace artwork {

struct Artwork {
    std::string name;  // the file name at 1x; a ".jpg" name is written as JPEG
    int width = 0;     // points
    int height = 0;
    std::function<void(Painter&)> paint;  // paints into (0, 0, width, height) points
};

using Catalogue = std::vector<Artwork>;

void addHomeArtwork(Catalogue& catalogue);     // the home grid, side menu, logos, backgrounds
void addBarArtwork(Catalogue& catalogue);      // navigation and status bars, bar buttons
void addListArtwork(Catalogue& catalogue);     // row and page backgrounds, placeholders
void addControlArtwork(Catalogue& catalogue);  // buttons, fields, checkboxes, arrows, dots

Catalogue allArtwork();

}  // namespace artwork
