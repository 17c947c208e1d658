// Alerts: button indexes, the delegate's calls, the queue of alerts shown while one is up,
// the alert window, the layout of the buttons and the record of shown alerts.

#include "platform/ui/AlertView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

// Writes every delegate call as "<what> <alert title> <index>".
class RecordingDelegate : public AlertViewDelegate {
  public:
    std::vector<std::string> log;
    std::function<void(AlertView&, int)> onClick;

    void alertViewClickedButtonAtIndex(AlertView& a, int i) override {
        log.push_back("clicked " + a.title() + " " + std::to_string(i));
        if (onClick)
            onClick(a, i);
    }
    void willPresentAlertView(AlertView& a) override { log.push_back("willPresent " + a.title()); }
    void didPresentAlertView(AlertView& a) override { log.push_back("didPresent " + a.title()); }
    void alertViewWillDismissWithButtonIndex(AlertView& a, int i) override {
        log.push_back("willDismiss " + a.title() + " " + std::to_string(i));
    }
    void alertViewDidDismissWithButtonIndex(AlertView& a, int i) override {
        log.push_back("didDismiss " + a.title() + " " + std::to_string(i));
    }
};

class AlertViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        AlertView::resetAlerts();
        appWindow = std::make_shared<Window>();
        appWindow->makeKeyAndVisible();
        delegate = std::make_shared<RecordingDelegate>();
    }
    void TearDown() override {
        AlertView::resetAlerts();
        UiTest::TearDown();
    }
    std::shared_ptr<AlertView> make(std::string title, std::optional<std::string> cancel,
                                    std::vector<std::string> others) {
        return std::make_shared<AlertView>(std::move(title), "message", delegate, std::move(cancel),
                                           std::move(others));
    }
    std::shared_ptr<Window> appWindow;
    std::shared_ptr<RecordingDelegate> delegate;
};

}  // namespace

TEST_F(AlertViewTest, TheCancelButtonComesFirstThenTheOthersInOrder) {
    auto choice = make("", "取消", {"系统相册", "拍摄"});
    EXPECT_EQ(choice->numberOfButtons(), 3);
    EXPECT_EQ(choice->cancelButtonIndex(), 0);
    EXPECT_EQ(choice->firstOtherButtonIndex(), 1);
    EXPECT_EQ(choice->buttonTitleAtIndex(2), "拍摄");
    EXPECT_EQ(choice->buttonTitleAtIndex(3), "");

    auto plain = make("", std::nullopt, {"确定"});
    EXPECT_EQ(plain->cancelButtonIndex(), -1);
    EXPECT_EQ(plain->firstOtherButtonIndex(), 0);
    EXPECT_EQ(plain->addButtonWithTitle("More"), 1);
}

TEST_F(AlertViewTest, ATapTellsTheDelegateTheIndexThenDismisses) {
    auto alert = make("A", "取消", {"更换"});
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(AlertView::visibleAlert(), alert);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"willPresent A", "didPresent A"}));
    delegate->log.clear();

    EXPECT_TRUE(alert->tapButtonAtIndex(1));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(alert->tapButtonAtIndex(0));  // already going
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"clicked A 1", "willDismiss A 1"}));
    advance(AlertView::kFadeSeconds + 0.05);
    EXPECT_EQ(delegate->log.back(), "didDismiss A 1");
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(alert->superview(), nullptr);
}

TEST_F(AlertViewTest, AnAlertShownWhileAnotherIsUpWaitsItsTurn) {
    auto first = make("first", std::nullopt, {"确定"});
    auto second = make("second", "取消", {"OK"});
    first->show();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));
    auto records = AlertView::shownAlerts();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].state, AlertState::Visible);
    EXPECT_EQ(records[1].state, AlertState::Queued);
    EXPECT_EQ(records[1].buttonTitles, (std::vector<std::string>{"取消", "OK"}));
    EXPECT_EQ(records[1].cancelButtonIndex, 0);

    first->tapButtonAtIndex(0);
    EXPECT_FALSE(second->isVisible());  // still fading the first out
    advance(AlertView::kFadeSeconds + 0.05);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(delegate->log,
              (std::vector<std::string>{"willPresent first", "didPresent first", "clicked first 0",
                                        "willDismiss first 0", "didDismiss first 0",
                                        "willPresent second", "didPresent second"}));
    second->tapButtonAtIndex(1);
    advance(AlertView::kFadeSeconds + 0.05);
    records = AlertView::shownAlerts();
    EXPECT_EQ(records[0].state, AlertState::Dismissed);
    EXPECT_EQ(records[0].dismissedButtonIndex, 0);
    EXPECT_EQ(records[1].dismissedButtonIndex, 1);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(AlertViewTest, AnAlertShownFromTheClickWaitsForTheDismissal) {
    auto first = make("first", std::nullopt, {"确定"});
    auto chained = make("chained", std::nullopt, {"OK"});
    delegate->onClick = [&](AlertView& a, int) {
        if (&a == first.get())
            chained->show();
    };
    first->show();
    first->tapButtonAtIndex(0);
    EXPECT_FALSE(chained->isVisible());
    advance(AlertView::kFadeSeconds + 0.05);
    EXPECT_TRUE(chained->isVisible());
}

TEST_F(AlertViewTest, TheAlertWindowDimsTheScreenAboveEverythingAndGivesTheKeyBack) {
    auto alert = make("A", std::nullopt, {"确定"});
    alert->show();
    auto window = alert->window();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window, appWindow);
    EXPECT_EQ(window->windowLevel(), WindowLevel::Alert);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    EXPECT_GT(window->backgroundColor().a, 0.2);
    EXPECT_EQ(Application::shared().windows().back(), window);
    Rect screen = window->bounds();
    EXPECT_NEAR(alert->center().x, screen.midX(), 1);
    EXPECT_NEAR(alert->center().y, screen.midY(), 1);

    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(appWindow->isKeyWindow());
}

TEST_F(AlertViewTest, TwoButtonsStandSideBySideMoreAreStackedWithCancelLast) {
    auto two = make("two", "取消", {"更换"});
    two->show();
    auto b = two->buttonViews();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->currentTitle(), "取消");
    EXPECT_DOUBLE_EQ(b[0]->frame().y(), b[1]->frame().y());
    EXPECT_LT(b[0]->frame().maxX(), b[1]->frame().x());  // cancel on the left
    EXPECT_LE(b[1]->frame().maxX(), two->bounds().maxX());
    two->dismissWithClickedButtonIndex(0, false);

    auto three = make("three", "取消", {"系统相册", "拍摄"});
    three->show();
    b = three->buttonViews();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_LT(b[1]->frame().maxY(), b[2]->frame().y());
    EXPECT_LT(b[2]->frame().maxY(), b[0]->frame().y());  // cancel at the bottom
    EXPECT_DOUBLE_EQ(b[0]->frame().x(), b[1]->frame().x());
    EXPECT_LE(b[0]->frame().maxY(), three->bounds().maxY());
}

TEST_F(AlertViewTest, ATouchOnAButtonGoesThroughTheButtonsOwnTracking) {
    auto alert = make("A", "取消", {"更换"});
    alert->show();
    auto button = alert->buttonViews()[1];
    kinds::Finger finger(alert->window(), button);
    finger.tap();
    EXPECT_EQ(delegate->log[2], "clicked A 1");
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertViewTest, DismissingInCodeSkipsTheClickAndAWaitingAlertLeavesTheQueue) {
    auto shown = make("shown", std::nullopt, {"OK"});
    auto waiting = make("waiting", std::nullopt, {"OK"});
    shown->show();
    waiting->show();
    waiting->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{shown}));
    shown->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(delegate->log,
              (std::vector<std::string>{"willPresent shown", "didPresent shown",
                                        "willDismiss waiting 0", "didDismiss waiting 0",
                                        "willDismiss shown 0", "didDismiss shown 0"}));
    advance(1);
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);  // the dismissed waiting one never shows
}

TEST_F(AlertViewTest, AnAlertOutlivesItsCallerAndItsDelegate) {
    std::weak_ptr<AlertView> weak;
    {
        auto alert = std::make_shared<AlertView>("", "确定要更换账号吗？", delegate, "取消",
                                                 std::vector<std::string>{"更换"});
        alert->show();
        weak = alert;
    }
    ASSERT_FALSE(weak.expired());  // held while shown
    delegate.reset();              // a delegate that has gone is not called
    EXPECT_TRUE(weak.lock()->tapButtonAtIndex(1));
    advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(AlertView::shownAlerts().at(0).message, "确定要更换账号吗？");
}
