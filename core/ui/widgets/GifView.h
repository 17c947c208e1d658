#pragma once
// A view that plays an animated GIF from its data: every frame of the file, each as the view's
// layer contents in turn, one every 0.12 s whatever delays the file gives. The first frame
// shown is frame 1 (the timer fires once at creation), then 2, 3, ..., 0, 1, ...; a picture of
// one frame shows that frame. Data with no frame shows nothing and runs no timer.
//
// The timer holds the view only weakly: it stops when the view leaves its superview
// (removeFromSuperview) and when the view goes. Main thread; the timer runs on the main loop.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageFrames.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}

namespace core {

class GifView : public platform::View {
  public:
    static constexpr double kFrameSeconds = 0.12;

    // The view over the frames of `data`, playing.
    static std::shared_ptr<GifView> initWithFrame(const platform::Rect& frame,
                                                  const platform::Bytes& data);
    // The same from the file at `path`.
    static std::shared_ptr<GifView> initWithFrameFilePath(const platform::Rect& frame,
                                                          const std::string& path);

    explicit GifView(const platform::Rect& frame);
    ~GifView() override;

    // Shows the next frame.
    void play();
    void removeFromSuperview() override;

    std::size_t index() const { return index_; }
    std::size_t count() const { return gif_.count(); }
    bool isAnimating() const;

  private:
    void start(platform::ImageFrames frames);

    platform::ImageFrames gif_;
    std::size_t index_ = 0;
    std::shared_ptr<platform::Timer> timer_;
};

}  // namespace core
