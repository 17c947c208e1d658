#pragma once
// The base of the views that turn touches into actions (buttons, text fields, sliders), as the
// platform's control.
//
// State: enabled, selected and highlighted flags, answered together by state(). Actions:
// callables registered for a set of control events; sendActionsForControlEvents calls every
// registered action whose events meet the given ones, in the order they were added, with the
// control as the sender. An action added with a target holds the target weakly: once the
// target has gone its actions are skipped and dropped.
//
// Tracking: the touch hooks turn one finger into events. A touch that begins highlights the
// control and sends TouchDown (TouchDownRepeat for a second tap); moves send
// TouchDragInside/Outside, with TouchDragEnter/Exit when crossing; lifting the finger sends
// TouchUpInside or TouchUpOutside and unhighlights; a cancelled touch unhighlights and sends
// TouchCancel. "Inside" means within the bounds grown by kTouchSlop (70) points on every side,
// as on the phone, so a finger that slides a little off a button still presses it. A disabled
// control does not track. Subclasses refine tracking through the begin/continue/end/cancel
// tracking hooks. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

enum class ControlEvents : std::uint32_t {
    None = 0,
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};
constexpr ControlEvents operator|(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<std::uint32_t>(a) |
                                      static_cast<std::uint32_t>(b));
}
constexpr ControlEvents operator&(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<std::uint32_t>(a) &
                                      static_cast<std::uint32_t>(b));
}
constexpr bool intersects(ControlEvents a, ControlEvents b) {
    return (a & b) != ControlEvents::None;
}

// A control's state; Normal is no flag.
enum class ControlState : std::uint32_t {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2,
};
constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ControlState operator&(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool hasState(ControlState state, ControlState flag) {
    return (state & flag) != ControlState::Normal;
}

enum class ControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
  public:
    using Action = std::function<void(Control& sender)>;
    // Identifies one registration, for removeAction.
    using ActionId = std::uint64_t;

    static constexpr double kTouchSlop = 70;

    Control();
    explicit Control(const Rect& frame);
    ~Control() override;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;

    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment alignment);
    ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment alignment);

    // --- actions ---------------------------------------------------------------------------
    // An action without target; `owner` (may be null) is only an identity for removeTarget.
    ActionId addAction(Action action, ControlEvents events, const void* owner = nullptr);
    // `target->method(sender)` while the target lives; the sender is cast to S (an action
    // of a button takes Button&); a sender of another class calls nothing.
    template <class T, class C, class S>
    ActionId addTarget(const std::shared_ptr<T>& target, void (C::*method)(S&),
                       ControlEvents events) {
        static_assert(std::is_base_of_v<C, T>, "the action must be a member of the target");
        std::weak_ptr<T> weak = target;
        return addTargetAction(
            weak,
            [weak, method](Control& sender) {
                auto strong = weak.lock();
                auto* typed = dynamic_cast<S*>(&sender);
                if (strong && typed)
                    ((*strong).*method)(*typed);
            },
            events, target.get());
    }
    template <class T, class C>
    ActionId addTarget(const std::shared_ptr<T>& target, void (C::*method)(),
                       ControlEvents events) {
        static_assert(std::is_base_of_v<C, T>, "the action must be a member of the target");
        std::weak_ptr<T> weak = target;
        return addTargetAction(
            weak,
            [weak, method](Control&) {
                if (auto strong = weak.lock())
                    ((*strong).*method)();
            },
            events, target.get());
    }
    // Removes `events` from the registrations of `target` (null: of every registration);
    // a registration left with no event is dropped.
    void removeTarget(const void* target, ControlEvents events = ControlEvents::AllEvents);
    void removeAction(ActionId id);
    // The union of the events that have a registration.
    ControlEvents allControlEvents() const;
    std::size_t actionCount() const { return actions_.size(); }

    // Calls the actions registered for any of `events`. The control stays alive meanwhile;
    // actions added during the call wait for the next one.
    void sendActionsForControlEvents(ControlEvents events);

    // --- tracking --------------------------------------------------------------------------
    // Whether a touch is being followed and the tracking hooks still take part.
    bool isTracking() const { return tracking_; }
    // Whether the tracked touch is inside (the grown bounds) now.
    bool isTouchInside() const { return touchInside_; }
    // Whether `point` (bounds space) counts as inside for tracking.
    bool pointInsideForTracking(Point point) const;

    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;

  protected:
    // Answer false to stop the tracking hooks for this touch; its events still follow.
    virtual bool beginTrackingWithTouch(const Touch& touch, const Event& event);
    virtual bool continueTrackingWithTouch(const Touch& touch, const Event& event);
    virtual void endTrackingWithTouch(const Touch* touch, const Event& event);
    virtual void cancelTrackingWithEvent(const Event* event);
    // A state flag changed (enabled, selected or highlighted); subclasses refresh their look.
    virtual void stateDidChange();

  private:
    struct Registration {
        ActionId id = 0;
        ControlEvents events = ControlEvents::None;
        const void* owner = nullptr;
        bool hasTarget = false;
        std::weak_ptr<void> target;
        Action action;
    };
    ActionId addTargetAction(std::weak_ptr<void> target, Action action, ControlEvents events,
                             const void* owner);
    std::shared_ptr<Touch> trackedTouch(const Touches& touches) const;
    void endFollowing();

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool following_ = false;  // a touch began here and has not ended
    bool tracking_ = false;
    bool touchInside_ = false;
    std::weak_ptr<Touch> touch_;
    ControlContentHorizontalAlignment hAlign_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment vAlign_ = ControlContentVerticalAlignment::Center;
    std::vector<Registration> actions_;
    ActionId nextId_ = 1;
};

}  // namespace platform
