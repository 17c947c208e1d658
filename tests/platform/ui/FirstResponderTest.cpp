// The first responder of plain views: who may become it, a responder that refuses to resign,
// endEditing with and without force, and keyboard input that no text view takes.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/TextInputTestSupport.h"

using namespace platform;

namespace {

// A view that takes first responder and, while `stubborn`, refuses to give it up.
class Responder : public View {
  public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    bool resignFirstResponder() override {
        if (stubborn)
            return false;
        bool was = isFirstResponder();
        bool done = View::resignFirstResponder();
        if (was && onResign)
            onResign();
        return done;
    }
    bool stubborn = false;
    std::function<void()> onResign;
};

class FirstResponderTest : public textinput::TextInputTest {};

}  // namespace

TEST_F(FirstResponderTest, OnlyViewsThatCanAndAreInAWindowBecomeIt) {
    auto plain = std::make_shared<View>(Rect{0, 0, 10, 10});
    window->addSubview(plain);
    EXPECT_FALSE(plain->becomeFirstResponder());
    auto loose = std::make_shared<Responder>(Rect{0, 0, 10, 10});
    EXPECT_FALSE(loose->becomeFirstResponder());
    window->addSubview(loose);
    EXPECT_TRUE(loose->becomeFirstResponder());
    EXPECT_TRUE(loose->becomeFirstResponder());  // again: still it
    EXPECT_EQ(app().firstResponder(), loose);
    // Keys reach no text view, so nobody takes them.
    EXPECT_FALSE(app().insertText("高"));
    EXPECT_FALSE(app().deleteBackward());
    EXPECT_FALSE(app().setMarkedText("gao", 3));
}

TEST_F(FirstResponderTest, AStubbornResponderKeepsItUnlessEndEditingForces) {
    auto panel = std::make_shared<View>(Rect{0, 0, 100, 100});
    window->addSubview(panel);
    auto first = std::make_shared<Responder>(Rect{0, 0, 10, 10});
    auto second = std::make_shared<Responder>(Rect{0, 20, 10, 10});
    panel->addSubview(first);
    window->addSubview(second);
    ASSERT_TRUE(first->becomeFirstResponder());
    first->stubborn = true;

    EXPECT_FALSE(second->becomeFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_FALSE(panel->endEditing(false));
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(second->endEditing(true));  // not in that tree: nothing to do
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(panel->endEditing(true));
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(app().firstResponder(), nullptr);
    EXPECT_TRUE(second->becomeFirstResponder());
}

TEST_F(FirstResponderTest, AResponderThatGoesAwayIsNoLongerIt) {
    auto responder = std::make_shared<Responder>(Rect{0, 0, 10, 10});
    window->addSubview(responder);
    ASSERT_TRUE(responder->becomeFirstResponder());
    responder->removeFromSuperview();
    responder.reset();
    EXPECT_EQ(app().firstResponder(), nullptr);
    EXPECT_FALSE(app().insertText("x"));
}

TEST_F(FirstResponderTest, AResponderHandedOnWhileResigningResignsToo) {
    auto a = std::make_shared<Responder>(Rect{0, 0, 10, 10});
    auto b = std::make_shared<Responder>(Rect{0, 20, 10, 10});
    auto c = std::make_shared<Responder>(Rect{0, 40, 10, 10});
    for (auto& v : {a, b, c})
        window->addSubview(v);
    ASSERT_TRUE(a->becomeFirstResponder());
    std::weak_ptr<Responder> weakB = b, weakC = c;
    a->onResign = [weakC] { weakC.lock()->becomeFirstResponder(); };
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_EQ(app().firstResponder(), b);
    EXPECT_FALSE(c->isFirstResponder());

    // Two views that keep handing it back give up after a few rounds.
    b->onResign = [weakC] { weakC.lock()->becomeFirstResponder(); };
    c->onResign = [weakB] { weakB.lock()->becomeFirstResponder(); };
    EXPECT_FALSE(a->becomeFirstResponder());
}
