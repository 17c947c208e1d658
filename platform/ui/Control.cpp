/*
 * Turns the touches a view receives into highlighting and control events, and calls the actions
 * registered for those events. A touch enters at touchesBegan, which sets following_, and leaves
 * through touchesEnded or touchesCancelled, which clear it by way of endFollowing. tracking_ is
 * narrower: it says whether the tracking hooks still take part, while events go out either way.
 * The touch methods update the state first and send events last, because an action may change or
 * release the control.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

Control::Control() : Control(Rect{}) {}

Control::Control(const Rect& frame) : View(frame) {}

Control::~Control() = default;

// --- state --------------------------------------------------------------------------------

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    stateDidChange();
    if (!enabled_ && following_) {
        // A control disabled mid-touch lets the touch go, sending nothing more.
        if (tracking_)
            cancelTrackingWithEvent(nullptr);
        // Runs after the cancel hook, so the hook still finds isTracking() true. The hook gets a
        // null event here because no touch event caused the cancel, and overrides must accept
        // that.
        endFollowing();
    }
}

void Control::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    // touchesMoved sets this at every move, so without the check each move would ask for a redraw.
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

// Flags combine: a pressed, selected control answers 1 | 4 = 5, and an enabled one with neither
// flag answers Normal.
ControlState Control::state() const {
    ControlState s = ControlState::Normal;
    if (highlighted_)
        s = s | ControlState::Highlighted;
    if (!enabled_)
        s = s | ControlState::Disabled;
    if (selected_)
        s = s | ControlState::Selected;
    return s;
}

void Control::setContentHorizontalAlignment(ControlContentHorizontalAlignment alignment) {
    hAlign_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ControlContentVerticalAlignment alignment) {
    vAlign_ = alignment;
    setNeedsLayout();
}

void Control::stateDidChange() {
    setNeedsDisplay();
}

// --- actions ------------------------------------------------------------------------------

Control::ActionId Control::addAction(Action action, ControlEvents events, const void* owner) {
    // Ids start at 1, so 0 can mean that nothing was registered.
    if (!action || events == ControlEvents::None)
        return 0;
    Registration r;
    r.id = nextId_++;
    r.events = events;
    r.owner = owner;
    r.action = std::move(action);
    actions_.push_back(std::move(r));
    return actions_.back().id;
}

Control::ActionId Control::addTargetAction(std::weak_ptr<void> target, Action action,
                                           ControlEvents events, const void* owner) {
    ActionId id = addAction(std::move(action), events, owner);
    if (id != 0) {
        // addAction has just appended the registration, so back() is the one that belongs to this
        // id.
        actions_.back().hasTarget = true;
        actions_.back().target = std::move(target);
    }
    return id;
}

void Control::removeTarget(const void* target, ControlEvents events) {
    auto mask = static_cast<std::uint32_t>(events);
    for (auto& r : actions_) {
        // Removing TouchDown (0x1) from a registration for 0x41 leaves 0x40, TouchUpInside, and
        // the registration stays.
        if (target == nullptr || r.owner == target)
            r.events = static_cast<ControlEvents>(static_cast<std::uint32_t>(r.events) & ~mask);
    }
    std::erase_if(actions_, [](const Registration& r) { return r.events == ControlEvents::None; });
}

void Control::removeAction(ActionId id) {
    std::erase_if(actions_, [id](const Registration& r) { return r.id == id; });
}

ControlEvents Control::allControlEvents() const {
    ControlEvents all = ControlEvents::None;
    for (const auto& r : actions_)
        all = all | r.events;
    return all;
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    // Holds the control through the round, since an action may drop the last outside reference to
    // it. The lock gives null, and no protection, when no shared_ptr owns the control.
    auto keep = weak_from_this().lock();
    std::erase_if(actions_,
                  [](const Registration& r) { return r.hasTarget && r.target.expired(); });
    // The actions are copied before any is called. They may add or remove registrations, which
    // would invalidate an iteration over actions_, and one that removes itself must not destroy
    // the function being run.
    std::vector<std::pair<ActionId, Action>> due;
    for (const auto& r : actions_) {
        if (intersects(r.events, events))
            due.emplace_back(r.id, r.action);
    }
    for (auto& [id, action] : due) {
        // An action removed by an earlier one in this round is not called.
        bool stillThere = std::any_of(actions_.begin(), actions_.end(),
                                      [id = id](const Registration& r) { return r.id == id; });
        if (stillThere)
            action(*this);
    }
}

// --- tracking -----------------------------------------------------------------------------

bool Control::pointInsideForTracking(Point point) const {
    // Negative insets grow the rectangle: bounds 100 points wide reach from x = -70 to x = 170.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(point);
}

std::shared_ptr<Touch> Control::trackedTouch(const Touches& touches) const {
    auto tracked = touch_.lock();
    for (const auto& t : touches) {
        // Once the followed touch has expired, tracked is null, and the test on t keeps a null
        // entry from matching it.
        if (t && t == tracked)
            return t;
    }
    return touches.empty() ? nullptr : touches.front();
}

bool Control::beginTrackingWithTouch(const Touch&, const Event&) {
    return true;
}
bool Control::continueTrackingWithTouch(const Touch&, const Event&) {
    return true;
}
void Control::endTrackingWithTouch(const Touch*, const Event&) {}
void Control::cancelTrackingWithEvent(const Event*) {}

void Control::touchesBegan(const Touches& touches, const Event& event) {
    auto touch = touches.empty() ? nullptr : touches.front();
    // While one finger is followed, a second one is handed to View and does not restart the
    // tracking.
    if (!enabled_ || !touch || following_) {
        View::touchesBegan(touches, event);
        return;
    }
    auto keep = weak_from_this().lock();
    following_ = true;
    touch_ = touch;
    touchInside_ = true;
    // A false answer only silences the later hooks. following_ stays set, so the control still
    // highlights and sends its events.
    tracking_ = beginTrackingWithTouch(*touch, event);
    setHighlighted(true);
    ControlEvents down = ControlEvents::TouchDown;
    if (touch->tapCount > 1)
        down = down | ControlEvents::TouchDownRepeat;
    sendActionsForControlEvents(down);
}

void Control::touchesMoved(const Touches& touches, const Event& event) {
    auto touch = trackedTouch(touches);
    if (!touch || !following_) {
        View::touchesMoved(touches, event);
        return;
    }
    auto keep = weak_from_this().lock();
    // The previous side is kept before it is overwritten, as a crossing shows only by comparing
    // the two.
    bool wasInside = touchInside_;
    touchInside_ = pointInsideForTracking(touch->locationInView(this));
    setHighlighted(touchInside_);
    if (tracking_)
        tracking_ = continueTrackingWithTouch(*touch, event);
    // Kept in a local because the first action may disable the control, which resets touchInside_.
    // Both sends then speak of the same side.
    bool inside = touchInside_;
    // Crossing the edge is told first, then the drag itself.
    if (inside != wasInside)
        sendActionsForControlEvents(inside ? ControlEvents::TouchDragEnter
                                           : ControlEvents::TouchDragExit);
    sendActionsForControlEvents(inside ? ControlEvents::TouchDragInside
                                       : ControlEvents::TouchDragOutside);
}

void Control::touchesEnded(const Touches& touches, const Event& event) {
    auto touch = trackedTouch(touches);
    if (!touch || !following_) {
        View::touchesEnded(touches, event);
        return;
    }
    auto keep = weak_from_this().lock();
    bool inside = pointInsideForTracking(touch->locationInView(this));
    // Updated before the end hook, so that isTouchInside() tells the hook where the finger was
    // lifted.
    touchInside_ = inside;
    if (tracking_)
        endTrackingWithTouch(touch.get(), event);
    // Tracking is over before the actions run, so they see the control unhighlighted, and one that
    // disables it does not set off the cancel hook.
    endFollowing();
    sendActionsForControlEvents(inside ? ControlEvents::TouchUpInside
                                       : ControlEvents::TouchUpOutside);
}

void Control::touchesCancelled(const Touches& touches, const Event& event) {
    if (!following_) {
        View::touchesCancelled(touches, event);
        return;
    }
    auto keep = weak_from_this().lock();
    if (tracking_)
        cancelTrackingWithEvent(&event);
    endFollowing();
    sendActionsForControlEvents(ControlEvents::TouchCancel);
}

void Control::endFollowing() {
    following_ = false;
    tracking_ = false;
    touchInside_ = false;
    touch_.reset();
    // Comes last, so a stateDidChange it causes already sees the tracking flags cleared.
    setHighlighted(false);
}

}  // namespace platform
