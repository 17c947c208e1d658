#pragma once
// The feature table of the home screen: twelve entries in feature order (0 news centre ...
// 11 questionnaires), each with the class of its screen, its title, its grid image and pressed
// image, its side-menu row's image (entries 0 to 8, the ones with a menu row), whether it
// opens inside the side-menu container (entries 0 to 8) or is pushed bare (9 to 11), and the
// factory that makes its screen with a plain init.
//
// The standard table opens a placeholder screen titled after the feature for every entry; the
// application replaces an entry's factory once that feature's screen exists. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ViewController;
}

namespace core {

using FeatureScreenFactory = std::function<std::shared_ptr<platform::ViewController>()>;

struct FeatureEntry {
    std::string screenClass;
    std::string title;
    std::string gridImage;
    std::string pressedImage;
    std::string menuImage;  // "" for an entry without a side-menu row
    bool inContainer = true;
    FeatureScreenFactory makeScreen;
};

class FeatureTable final {
  public:
    static constexpr std::size_t kCount = 12;
    // Entries with a button on the home grid and a row in the side menu: 0 to 8.
    static constexpr std::size_t kMenuCount = 9;

    static FeatureTable standard();

    std::size_t count() const { return entries_.size(); }
    // `index` must be below count().
    const FeatureEntry& entry(std::size_t index) const { return entries_.at(index); }
    void setScreenFactory(std::size_t index, FeatureScreenFactory factory);

  private:
    std::vector<FeatureEntry> entries_;
};

}  // namespace core
