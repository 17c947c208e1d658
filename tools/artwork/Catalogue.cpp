/*
 * Builds the full catalogue by letting four groups append their images in fixed order.
 */
#include "tools/artwork/Artwork.h"

namespace artwork {

Catalogue allArtwork() {
    Catalogue catalogue;
    addHomeArtwork(catalogue);
    addBarArtwork(catalogue);
    addListArtwork(catalogue);
    addControlArtwork(catalogue);
    return catalogue;
}

}  // namespace artwork
