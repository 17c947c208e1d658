#pragma once
// Records the console's lines while it lives, then puts the previous sink back.

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Console.h"

namespace testing_support {

class ConsoleRecorder {
  public:
    ConsoleRecorder() {
        previous_ = platform::setConsoleSink([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~ConsoleRecorder() { platform::setConsoleSink(std::move(previous_)); }
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Every line, each followed by a newline.
    std::string text() const {
        std::string all;
        for (const std::string& line : lines())
            all += line + "\n";
        return all;
    }
    bool contains(std::string_view fragment) const {
        return text().find(fragment) != std::string::npos;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    platform::ConsoleSink previous_;
};

}  // namespace testing_support
