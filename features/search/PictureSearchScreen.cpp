/*
 * Holds a single factory in a function-local static, empty until the setter replaces it; the
 * getter hands out a reference to that same object.
 */
#include "features/search/PictureSearchScreen.h"

namespace features {

namespace {

PictureSearchScreenFactory& installed() {
    static PictureSearchScreenFactory factory;
    return factory;
}

}  // namespace

void setPictureSearchScreenFactory(PictureSearchScreenFactory factory) {
    installed() = std::move(factory);
}

const PictureSearchScreenFactory& pictureSearchScreenFactory() {
    return installed();
}

}  // namespace features
