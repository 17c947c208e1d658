#pragma once
// The road from a picture search to the photo screen in search mode. The search form knows
// the photo screen only through this hook, which the side that owns the photo screen sets:
// it makes the screen for the hits of one search, the search's address (its next pages) and
// the keyword (the screen's title). Unset, a picture search with hits opens nothing and says
// so on the console. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}

namespace features {

using PictureSearchScreenFactory = std::function<std::shared_ptr<platform::ViewController>(
    const platform::List& hits, const std::string& searchAddress, const std::string& keyword)>;

void setPictureSearchScreenFactory(PictureSearchScreenFactory factory);
const PictureSearchScreenFactory& pictureSearchScreenFactory();

}  // namespace features
