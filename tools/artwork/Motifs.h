#pragma once
// artwork motifs: the recurring pieces of the house style, shared by the catalogue files, so
// a tile, a bar button or a picture placeholder looks the same wherever it appears.

#include <string_view>

#include "tools/artwork/Colour.h"
#include "tools/artwork/Painter.h"
#include "tools/artwork/Pictogram.h"

namespace artwork {

enum class Pressed { No, Yes };

// A rounded feature tile with its symbol and, when given, its caption underneath.
void drawFeatureTile(Painter& p, Box tile, Colour colour, Pictogram symbol,
                     std::string_view caption, Pressed pressed);

// The dark-blue rounded body of a navigation-bar button.
void drawBarButtonBody(Painter& p, Box body);

// A low city skyline along the bottom of `area`, in one translucent colour; `variant` picks
// one of a few fixed outlines.
void drawSkyline(Painter& p, Box area, Colour colour, int variant);

// A quiet "picture to come" placeholder: pale ground with a framed landscape symbol.
void drawPicturePlaceholder(Painter& p, Box box, double symbolSize);

// A white input field with a thin border.
void drawField(Painter& p, Box box, double radius);

// A solid blue action button with a label (and an optional symbol before it).
void drawActionButton(Painter& p, Box box, std::string_view label, double size,
                      const Pictogram* symbol);

// A pill with a symbol and a short label, for row buttons.
void drawPill(Painter& p, Box pill, Colour colour, Pictogram symbol, std::string_view label,
              double size);

}  // namespace artwork
