/*
 * Gives host tests a small application whose reactions to input can be read back as plain fields.
 * The fixture makes a fresh delegate for each test, but the views exist only once the application
 * has launched it, either through launch() or through a host run given the same delegate. Switches
 * such as launches and sayOnLaunch must therefore be set before that. Input then ends up in the
 * tap count, the recorder's lists or the text box, all reached through the delegate.
 */
#pragma once
// A small screen for the host's tests: a white full-screen window with a label (tag 1,
// "Ready"), a button (tag 7, "Press") that sets the label to "Pressed" and counts its taps, a
// view that records the touches it gets (tag 3) and a text box taking typed text (tag 4) and
// made first responder on launch. The fixture resets the application, the alerts, the
// animator and the run loop (a real clock) around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"

namespace host_test {

class TouchRecorder final : public platform::View {
  public:
    using View::View;
    std::vector<platform::TouchPhase> phases;
    std::vector<platform::Point> points;
    void touchesBegan(const platform::Touches& touches, const platform::Event&) override {
        record(touches, platform::TouchPhase::Began);
    }
    void touchesMoved(const platform::Touches& touches, const platform::Event&) override {
        record(touches, platform::TouchPhase::Moved);
    }
    void touchesEnded(const platform::Touches& touches, const platform::Event&) override {
        record(touches, platform::TouchPhase::Ended);
    }
    void touchesCancelled(const platform::Touches& touches, const platform::Event&) override {
        record(touches, platform::TouchPhase::Cancelled);
    }

  private:
    // Adds a phase on every call but a point only when there is a touch, so the two lists match
    // index by index only while no call comes with an empty set. With several touches just the
    // first of the set is kept. The null view gives window coordinates: a drag ending at (120,
    // 300) is stored so, although the recorder itself starts at y = 200.
    void record(const platform::Touches& touches, platform::TouchPhase phase) {
        phases.push_back(phase);
        if (!touches.empty())
            points.push_back((*touches.begin())->locationInView(nullptr));
    }
};

// Typed text is the label's own text, so it is drawn and read like any label's, while a
// composition is kept apart in marked_ until it is committed.
class TextBox final : public platform::Label, public platform::TextInput {
  public:
    using Label::Label;
    bool canBecomeFirstResponder() const override { return true; }
    void insertText(std::string_view text) override {
        // Committed text takes the place of the composition, so nothing may stay marked.
        marked_.clear();
        setText(this->text() + std::string(text));
    }
    void deleteBackward() override {
        std::string t = text();
        // pop_back on an empty string is undefined, so an empty box just stays empty.
        if (!t.empty())
            t.pop_back();
        setText(t);
    }
    // Counted instead of inserted: typing a, b, backspace and return leaves "a" with returns at 1.
    void insertReturn() override { ++returns; }
    void moveCursor(platform::CursorMove) override {}
    // Replaces the earlier composition instead of adding to it; an empty text leaves nothing
    // marked.
    void setMarkedText(std::string_view text, std::size_t) override { marked_ = text; }
    // The copy is needed: insertText clears marked_ before it reads its argument, so a view of
    // marked_ itself would lose the text.
    void unmarkText() override { insertText(std::string(marked_)); }
    bool hasMarkedText() const override { return !marked_.empty(); }
    const std::string& markedText() const { return marked_; }
    int returns = 0;

  private:
    std::string marked_;
};

class TestScreenDelegate final : public platform::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching(platform::Application&,
                                       const platform::Dictionary&) override {
        using namespace platform;
        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::whiteColor());
        label = std::make_shared<Label>(Rect{20, 40, 200, 30});
        label->setText("Ready");
        label->setTag(1);
        button = std::make_shared<Button>();
        button->setFrame({20, 100, 120, 44});
        button->setTitle("Press", ControlState::Normal);
        button->setBackgroundColor(Color{0, 0, 1, 1});
        button->setTag(7);
        // The action holds the label weakly and the delegate by a bare pointer, so the delegate
        // must outlive any tap on the button.
        std::weak_ptr<Label> weakLabel = label;
        button->addAction(
            [this, weakLabel](Control&) {
                ++taps;
                if (auto l = weakLabel.lock())
                    l->setText("Pressed");
            },
            ControlEvents::TouchUpInside);
        // Tests sample pixels and aim touches at fixed points, such as (160, 300) in this green
        // area, so moving or recolouring a view here means changing them too.
        recorder = std::make_shared<TouchRecorder>(Rect{0, 200, 320, 200});
        recorder->setBackgroundColor(Color{0, 1, 0, 1});
        recorder->setTag(3);
        box = std::make_shared<TextBox>(Rect{20, 420, 280, 30});
        box->setTag(4);
        window->addSubview(label);
        window->addSubview(button);
        window->addSubview(recorder);
        window->addSubview(box);
        window->makeKeyAndVisible();
        box->becomeFirstResponder();
        if (!sayOnLaunch.empty())
            platform::console(sayOnLaunch);
        // A refusal comes only after the views are built and the console line is printed.
        return launches;
    }
    void applicationWillTerminate(platform::Application&) override { terminated = true; }
    bool terminated = false;
    bool launches = true;
    std::string sayOnLaunch;  // a console line at launch
    int taps = 0;
    // Null until launch. These references keep the views readable after a run has ended.
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::Label> label;
    std::shared_ptr<platform::Button> button;
    std::shared_ptr<TouchRecorder> recorder;
    std::shared_ptr<TextBox> box;
};

// All of this state is shared by the whole process, so whatever one test leaves behind would reach
// the next.
inline void resetAll() {
    platform::AlertView::resetAlerts();
    platform::Animator::shared().reset();
    platform::Transaction::reset();
    platform::View::setAnimationsEnabled(true);
    platform::Application::shared().reset();
    platform::TouchDispatcher::shared().reset();
    platform::RunLoop::main().reset();
    platform::Screen::main().setProfile(platform::ScreenProfile::Phone35);
}

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAll();
        delegate = std::make_shared<TestScreenDelegate>();
    }
    // GoogleTest also calls this after a failed or skipped test. Fixtures that own a host window
    // destroy it before coming here.
    void TearDown() override {
        delegate.reset();
        resetAll();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void launch() { ASSERT_TRUE(platform::Application::shared().launch(delegate)); }

    std::shared_ptr<TestScreenDelegate> delegate;
};

}  // namespace host_test
