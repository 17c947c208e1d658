#pragma once
// Runs the main run loop's posted work and timers inside the GLib main loop (the GTK host's):
// posting from any thread wakes GLib through an idle source; after each pass one GLib timeout
// is armed for the next timer, so an idle application wakes nothing. `afterPass` runs on the
// main thread after every pass (the window checks for a needed repaint there). Installed for
// the object's lifetime. Main thread only, except the wake-up.

#include <functional>
#include <memory>

namespace platform {

class GlibRunLoop final {
  public:
    explicit GlibRunLoop(std::function<void()> afterPass = {});
    ~GlibRunLoop();
    GlibRunLoop(const GlibRunLoop&) = delete;
    GlibRunLoop& operator=(const GlibRunLoop&) = delete;

    // Runs one pass now (and re-arms the timeout).
    void service();

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
