#pragma once
// The item a view controller shows in a tab bar: title, image and tag. Stored only: no tab bar
// draws it in this system.

#include <string>

#include "platform/ui/Image.h"

namespace platform {

class TabBarItem final {
  public:
    TabBarItem() = default;
    TabBarItem(std::string title, ImagePtr image, int tag)
        : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::string value) { badgeValue_ = std::move(value); }

  private:
    std::string title_;
    ImagePtr image_;
    int tag_ = 0;
    std::string badgeValue_;
};

}  // namespace platform
