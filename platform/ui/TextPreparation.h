#pragma once
// Readies the text engine on a thread of its own while the program starts: first the font
// configuration (FontConfiguration.h), then the first frame's text, the status bar's time (its
// font's faces, shaping and metrics). Loading them on first use cost the start about a fifth of
// its time, in series with the rest.
//
// The shared Pango context is for one thread at a time: until the preparation ends, the first
// use of text on any other thread waits for it (TextBackend.h), so the program goes on with
// what needs no text meanwhile.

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

  private:
    std::promise<void> configured_;
    std::future<void> configuredFuture_ = configured_.get_future();
    std::promise<void> prepared_;
    std::jthread thread_;
};

}  // namespace platform
