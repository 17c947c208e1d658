#pragma once
// The Sina client's about page: its content is the layout "AboutViewController"; portrait only.

#include "platform/ui/ViewController.h"

namespace microblog {

class AboutViewController final : public platform::ViewController {
  public:
    static constexpr const char* kLayoutName = "AboutViewController";
    static constexpr const char* kTitle = "关于";

    explicit AboutViewController(std::string layoutName = kLayoutName);

    bool shouldAutorotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation) override;
};

}  // namespace microblog
