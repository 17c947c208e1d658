#pragma once
// The synchronous picture reads that screens make on the main thread (a tapped photo read in
// full before the viewer opens): the caller waits for the picture, for 10 s at most in all, and
// each address is read at most once per reader (a screen keeps one), a failure included.
//
// The read runs on a worker thread of its own while the caller waits; one that is still going
// when the limit passes is left to end by itself (it keeps what it needs alive and reaches
// nothing of the caller's). Nothing is shown and nothing is logged. Main thread only.

#include <map>
#include <string>

#include "platform/ui/Image.h"

namespace core {

class SynchronousPictureReader final {
  public:
    static constexpr double kLimitSeconds = 10;

    explicit SynchronousPictureReader(double limitSeconds = kLimitSeconds)
        : limitSeconds_(limitSeconds) {}

    // The picture at `url` (escaped already), or null when it cannot be read in time, is not
    // a 2xx answer or is no picture. Only http and https addresses are read.
    platform::ImagePtr read(const std::string& url);
    // Addresses read so far.
    std::size_t readCount() const { return read_.size(); }

  private:
    double limitSeconds_;
    std::map<std::string, platform::ImagePtr> read_;
};

}  // namespace core
