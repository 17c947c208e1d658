#pragma once
// What a microblog directory row opens: the timeline of a Sina account by its screen name, or
// of a Tencent account by its title and id. Until a timeline screen is built a row opens a pushed
// placeholder titled with the account's name.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace microblog {

// An empty white screen under a pushed title bar, standing in for an account timeline.
class AccountPlaceholderViewController final : public platform::ViewController {
  public:
    AccountPlaceholderViewController(std::string title, std::string screenClass);
    // The class of the timeline that will take this one's place.
    const std::string& screenClass() const { return screenClass_; }
    void viewWillAppear(bool animated) override;

  private:
    std::string screenClass_;
};

struct MicroblogAccountScreens {
    using SinaFactory =
        std::function<std::shared_ptr<platform::ViewController>(const std::string& weiboname)>;
    using TencentFactory = std::function<std::shared_ptr<platform::ViewController>(
        const std::string& title, const std::string& id)>;

    SinaFactory sina;
    TencentFactory tencent;

    static MicroblogAccountScreens& shared();
    // The placeholders.
    static MicroblogAccountScreens placeholders();
    // The timelines built so far, placeholders for the others (what shared() holds at first).
    static MicroblogAccountScreens installed();
};

}  // namespace microblog
