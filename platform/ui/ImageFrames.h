#pragma once
// Every frame of an animated picture (GIF), each composited over the frames before it as the
// file's disposal rules say, with its delay. Any other image decodes as one frame.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace platform {

struct ImageFrame {
    ImagePtr image;           // the whole picture as it shows at this frame
    double delaySeconds = 0;  // the file's delay for this frame (0 when it gives none)
};

class ImageFrames final {
  public:
    ImageFrames() = default;
    // No frames when the bytes are not a picture.
    static ImageFrames decode(const Bytes& data, double scale = 1);
    static ImageFrames decodeFile(const std::string& path);

    std::size_t count() const { return frames_.size(); }
    bool empty() const { return frames_.empty(); }
    const std::vector<ImageFrame>& frames() const { return frames_; }
    // Null when out of range.
    ImagePtr imageAtIndex(std::size_t index) const;
    double delayAtIndex(std::size_t index) const;
    // The file's loop count: 0 plays for ever; 1 when the file gives none.
    int loopCount() const { return loopCount_; }
    Size size() const { return frames_.empty() ? Size{} : frames_.front().image->size(); }

  private:
    std::vector<ImageFrame> frames_;
    int loopCount_ = 1;
};

}  // namespace platform
