#include "microblog/sina/OAuthViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using LoginStubTest = SinaScreenTest;

TEST_F(LoginStubTest, ShowsTheLoginBarOverAnEmptyPageAndPopsAtOnce) {
    nav->setNavigationBarHidden(true, false);
    auto stub = std::make_shared<microblog::OAuthViewController>();
    push(stub);
    settle(0.2);
    ASSERT_TRUE(stub->webview());
    EXPECT_EQ(stub->webview()->frame(), platform::Rect(0, 0, 320, 436));
    EXPECT_TRUE(stub->webview()->request().url.empty());
    EXPECT_EQ(requestLog().size(), 0u);
    auto title = std::dynamic_pointer_cast<platform::Label>(stub->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "登录");
    EXPECT_TRUE(nav->isNavigationBarHidden());  // left as it was
    EXPECT_FALSE(stub->token());

    auto back = std::dynamic_pointer_cast<platform::Button>(
        stub->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(back);
    back->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(nav->topViewController(), home);
}

}  // namespace
