#pragma once
// artwork::drawPictogram: the simple flat symbols the icons and buttons carry, drawn with
// paths on a 24 x 24 grid scaled into the given box, in one ink colour. Cut-outs are truly
// transparent, so a symbol works on any tile colour.

#include "tools/artwork/Colour.h"
#include "tools/artwork/Painter.h"

namespace artwork {

enum class Pictogram {
    Article,  // a page with a picture and lines of text
    Camera,
    Building,    // a hall with columns
    StarBubble,  // a speech bubble with a star
    Microphone,
    Briefcase,
    Person,  // a person with a tie
    Newspaper,
    Book,  // an open book
    Envelope,
    Lightbulb,
    Clipboard,  // a clipboard with ticked lines
    Home,
    Magnifier,
    Menu,       // three bars
    List,       // dots and lines
    Landscape,  // a framed picture with mountains and a sun
    Download,
    Pause,
    Play,
    Chat,  // a speech bubble with three dots
    Tick,
};

void drawPictogram(Painter& painter, Pictogram pictogram, Box box, Colour ink);

}  // namespace artwork
