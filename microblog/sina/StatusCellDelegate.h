#pragma once
// What a post row tells its owner: a tap on the picture it shows. Main thread only.

#include "platform/ui/Image.h"

namespace microblog {

class StatusCell;

class StatusCellDelegate {
  public:
    virtual ~StatusCellDelegate() = default;
    // `image` is the picture shown in the tapped view (may be null).
    virtual void cellImageDidTaped(StatusCell& cell, const platform::ImagePtr& image) = 0;
};

}  // namespace microblog
