#pragma once
// The fault switches in force, by path pattern: an exact path ("/health") or a prefix ending in
// '*' ("/qeltAPI/SelectMessage/*"). The exact path wins, then the longest prefix, then the
// defaults for every request. Thread-safe: tests set switches while the server answers.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Switches.h"

namespace devserver {

class SwitchBoard final {
  public:
    void setDefaults(Switches switches);
    void set(std::string pathPattern, Switches switches);
    void remove(std::string_view pathPattern);
    // Back to no switches anywhere.
    void clear();

    // The switches for one request to `path`; counts one use of an entry limited by `times`.
    Switches take(std::string_view path);

  private:
    struct Entry {
        std::string pattern;
        Switches switches;
    };

    mutable std::mutex mutex_;
    Switches defaults_;
    std::vector<Entry> entries_;
};

}  // namespace devserver
