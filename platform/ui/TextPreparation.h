#pragma once
// Readies the text engine on a thread of its own while the program starts: first the font
// configuration (FontConfiguration.h), then the first frame's text, the status bar's time (its
// font's faces, metrics and glyphs, drawn once off-screen). Loading them on first use cost the
// start about a tenth of its time, in series with the toolkit's own start.
//
// The text engine is not for two threads at once: the program waits for each part before its
// own first use of it, and lays out no text before waitForText() returns.

#include <future>
#include <thread>

namespace platform {

class TextPreparation final {
  public:
    TextPreparation();   // starts the thread
    ~TextPreparation();  // waits for it
    TextPreparation(const TextPreparation&) = delete;
    TextPreparation& operator=(const TextPreparation&) = delete;

    // Returns once the font configuration is current: before the toolkit makes its first
    // window, so its widgets resolve the same families.
    void waitForFontConfiguration();
    // Returns once the thread has ended.
    void waitForText();

  private:
    std::promise<void> configured_;
    std::future<void> configuredFuture_ = configured_.get_future();
    std::jthread thread_;
};

}  // namespace platform
