#pragma once
// What the album grid tells its delegate. Main thread only.

#include "platform/foundation/Value.h"

namespace core {

class AlbumTbSelectRowDelegate {
  public:
    virtual ~AlbumTbSelectRowDelegate() = default;
    // The cover of the album with this "id" was tapped.
    virtual void albumTbSelectSpecificRow(const platform::Value& /*albumId*/) {}
};

}  // namespace core
