/*
 * Supplies the factories that make the screen behind an account row, one for each service. The set
 * is built in layers: placeholders() fills both factories, installed() overrides the Sina one with
 * the real timeline, and shared() keeps the result for the whole program.
 */
#include "microblog/directory/MicroblogAccountScreens.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "microblog/sina/ProfileVC.h"
#include "platform/ui/View.h"

namespace microblog {

AccountPlaceholderViewController::AccountPlaceholderViewController(std::string title,
                                                                   std::string screenClass)
    : screenClass_(std::move(screenClass)) {
    setTitle(std::move(title));
}

void AccountPlaceholderViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    core::showPushedTitleBar(*this, title());
    view()->setBackgroundColor(platform::Color::whiteColor());
}

MicroblogAccountScreens MicroblogAccountScreens::placeholders() {
    MicroblogAccountScreens screens;
    screens.sina = [](const std::string& weiboname) {
        return std::make_shared<AccountPlaceholderViewController>(weiboname, "ProfileVC");
    };
    // The account id is dropped here, as the placeholder shows only a title.
    screens.tencent = [](const std::string& title, const std::string&) {
        return std::make_shared<AccountPlaceholderViewController>(title, "TCWeiboVC");
    };
    return screens;
}

MicroblogAccountScreens MicroblogAccountScreens::installed() {
    MicroblogAccountScreens screens = placeholders();
    screens.sina = [](const std::string& weiboname) {
        return ProfileVC::initWithNickname(weiboname);
    };
    return screens;
}

// Built on the first call and returned by reference, so a factory replaced through it takes effect
// for rows opened afterwards.
MicroblogAccountScreens& MicroblogAccountScreens::shared() {
    static MicroblogAccountScreens screens = installed();
    return screens;
}

}  // namespace microblog
