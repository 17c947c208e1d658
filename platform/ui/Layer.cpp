/*
 * Keeps a layer's model state, its place in the layer tree and its attached animations in step.
 * Animatable setters funnel through change(), which writes the model first, then asks actionFor()
 * whether to animate and hands the resulting animation to addAttached(). An attached entry leaves
 * by one of two routes: finishAnimation() ends it at its due time and calls back at once, while
 * replacement, removal or the layer's destruction goes through postStopped(), which calls back
 * later from the main run loop. The shown state is not stored but computed on request by running
 * the attached animations over a copy of the model. Tree edits keep the owning sublayer list and
 * the raw superlayer link consistent with each other.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationCompletion.h"
#include "platform/ui/Animator.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/LayerContentCache.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"

namespace platform {

namespace {

// Numbers start at 1 and are shared by all layers, so a sequence identifies one attached animation
// even after its key has been reused.
std::uint64_t nextSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

bool implicitlyAnimatable(std::string_view key) {
    return key != "hidden";
}

}  // namespace

Layer::Layer() = default;

// Animations still running report finished = false through the run loop, since their callbacks
// must not run inside a destructor. A sublayer may outlive this layer if someone else holds it, so
// its raw back link is cleared here.
Layer::~Layer() {
    for (auto& a : animations_) {
        if (!a.stopped)
            postStopped(std::move(a));
    }
    for (auto& sub : sublayers_)
        sub->superlayer_ = nullptr;
}

// --- properties -------------------------------------------------------------------------

void Layer::changed() {
    // Asks for a repaint only; the content version stays as it is, so moving or fading a layer
    // does not make its kept picture out of date.
    Screen::main().setNeedsRedraw();
}

// A delegate's answer is final, even when it is nullopt: the transaction's settings are consulted
// only for a layer without a delegate. Such a layer also needs a superlayer, so one that is being
// set up before insertion changes without animating.
std::optional<LayerAction> Layer::actionFor(std::string_view keyPath) {
    if (delegate_)
        return delegate_->actionForLayer(*this, keyPath);
    if (!superlayer_ || Transaction::disableActions() || !implicitlyAnimatable(keyPath)) {
        return std::nullopt;
    }
    LayerAction action;
    action.duration = Transaction::animationDuration();
    action.timing = Transaction::animationTimingFunction();
    return action;
}

// Both possible start values are read before the model is written, because presentation() builds
// on the model. For example, opacity goes from 1 to 0 while an earlier animation shows 0.6: the
// model becomes 0 at once, and the new animation runs from 0.6 to 0 with fromPresentation, or from
// 1 to 0 without it. An unknown key path or an unchanged state returns with no redraw and no
// animation.
void Layer::change(std::string_view keyPath, const AnimationValue& value) {
    auto before = platform::valueForKeyPath(model_, keyPath);
    if (!before)
        return;
    AnimationValue shown = *before;
    if (!animations_.empty()) {
        if (auto p = platform::valueForKeyPath(presentation(), keyPath))
            shown = *p;
    }
    // The value is tried on a copy, so a rejected value leaves the model untouched and the
    // comparison shows whether anything really changed.
    LayerState next = model_;
    if (!platform::setValueForKeyPath(next, keyPath, value) || next == model_)
        return;
    model_ = next;
    changed();
    auto action = actionFor(keyPath);
    // A zero duration must stop here: addAttached() would replace it with the transaction's
    // duration and animate after all.
    if (!action || action->duration <= 0)
        return;
    auto animation = BasicAnimation::create(std::string(keyPath));
    animation->setFromValue(action->fromPresentation ? shown : *before);
    // Read back from the model, so the animation ends on exactly what was stored.
    animation->setToValue(*platform::valueForKeyPath(model_, keyPath));
    animation->setDuration(action->duration);
    animation->setTimingFunction(action->timing);
    animation->setFillMode(action->fillMode);
    animation->setRepeatCount(action->repeatCount);
    animation->setAutoreverses(action->autoreverses);
    // The begin time is absolute media time. Without a delay it is left unset, and addAttached()
    // then starts the animation now.
    if (action->delay > 0)
        animation->setBeginTime(Animator::shared().mediaTime() + action->delay);
    // The key path doubles as the key, so a second change of the same property replaces the
    // animation still running for the first.
    addAttached(animation, std::string(keyPath), action->completion);
}

void Layer::setBounds(const Rect& r) {
    change("bounds", r);
}
void Layer::setPosition(Point p) {
    change("position", p);
}
void Layer::setAnchorPoint(Point p) {
    change("anchorPoint", p);
}

void Layer::setFrame(const Rect& r) {
    Rect f{r.minX(), r.minY(), std::fabs(r.width()), std::fabs(r.height())};
    bool identity = model_.transform.isIdentity();
    Size size = identity ? f.size : model_.bounds.size;
    // The bounds origin is kept, so setting a frame does not shift the layer's own coordinate
    // space. Size and position are two separate changes, each with its own action.
    if (identity)
        change("bounds", Rect{model_.bounds.origin, size});
    if (identity) {
        // The position is where the anchor point falls in the frame: with the anchor at (0.5,
        // 0.5), a frame at (10, 20) of size 100 by 40 gives the position (60, 40).
        change("position", Point{f.x() + model_.anchorPoint.x * size.width,
                                 f.y() + model_.anchorPoint.y * size.height});
    } else {
        // Under a transform only the place moves: the frame's centre lands where it should.
        Rect current = model_.frame();
        // Moving the position moves the frame by the same amount, so the difference of the centres
        // is added. With the current centre at x = 50, a requested centre at 80 and a position of
        // 40, the new position is 70.
        Point p = model_.position;
        change("position", Point{p.x + f.midX() - current.midX(), p.y + f.midY() - current.midY()});
    }
}

void Layer::setAffineTransform(const AffineTransform& t) {
    change("transform", t);
}
void Layer::setOpacity(double opacity) {
    change("opacity", opacity);
}

// Bypasses change(), so the flag flips at once and no action is looked up.
void Layer::setHidden(bool hidden) {
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    changed();
}

void Layer::setBackgroundColor(const Color& c) {
    change("backgroundColor", c);
}

void Layer::setBackgroundPattern(ImagePtr image) {
    backgroundPattern_ = std::move(image);
    changed();
}

void Layer::setCornerRadius(double r) {
    change("cornerRadius", r);
}
void Layer::setBorderWidth(double w) {
    change("borderWidth", w);
}
void Layer::setBorderColor(const Color& c) {
    change("borderColor", c);
}

void Layer::setMasksToBounds(bool on) {
    if (masksToBounds_ == on)
        return;
    masksToBounds_ = on;
    changed();
}

void Layer::setNativeContentHole(bool on) {
    if (nativeContentHole_ == on)
        return;
    nativeContentHole_ = on;
    changed();
}

void Layer::setShadowOpacity(double o) {
    change("shadowOpacity", o);
}
void Layer::setShadowRadius(double r) {
    change("shadowRadius", r);
}
void Layer::setShadowOffset(Size s) {
    change("shadowOffset", s);
}
void Layer::setShadowColor(const Color& c) {
    change("shadowColor", c);
}

void Layer::setShadowPath(std::optional<Path> path) {
    shadowPath_ = std::move(path);
    changed();
}

void Layer::setContents(ImagePtr image) {
    if (contents_ == image)
        return;
    contents_ = std::move(image);
    changed();
}

void Layer::setContentsGravity(ContentsGravity g) {
    if (gravity_ == g)
        return;
    gravity_ = g;
    changed();
}

void Layer::setContentsScale(double s) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    // The default of 0 therefore cannot be restored through this setter.
    if (!(s > 0) || contentsScale_ == s)
        return;
    contentsScale_ = s;
    changed();
}

void Layer::setContentsRect(const Rect& r) {
    change("contentsRect", r);
}
void Layer::setContentsCenter(const Rect& r) {
    change("contentsCenter", r);
}

std::optional<AnimationValue> Layer::valueForKeyPath(std::string_view keyPath) const {
    return platform::valueForKeyPath(model_, keyPath);
}

// The trial on a copy supplies the answer, since change() returns nothing. The result is true for
// an accepted value even if it equals the current one.
bool Layer::setValueForKeyPath(std::string_view keyPath, const AnimationValue& value) {
    LayerState probe = model_;
    if (!platform::setValueForKeyPath(probe, keyPath, value))
        return false;
    change(keyPath, value);
    return true;
}

// --- tree -------------------------------------------------------------------------------

bool Layer::isAncestorOf(const Layer* other) const {
    // The walk starts at `other` itself, so a layer counts as its own ancestor.
    for (const Layer* l = other; l; l = l->superlayer_) {
        if (l == this)
            return true;
    }
    return false;
}

void Layer::detachFromSuperlayer() {
    if (!superlayer_)
        return;
    auto& siblings = superlayer_->sublayers_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::shared_ptr<Layer>& l) { return l.get() == this; });
    // The parent is saved and the link cleared before the erase, because erasing the list's
    // reference may destroy this layer; the redraw is then asked for through the parent.
    Layer* parent = superlayer_;
    superlayer_ = nullptr;
    if (it != siblings.end())
        siblings.erase(it);  // may release this layer: nothing after
    parent->changed();
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    // Refusing an ancestor of this layer prevents a cycle, which would make the walks up the
    // superlayer links endless.
    if (!layer || layer.get() == this || layer->isAncestorOf(this))
        return;
    // `layer` may refer to an element of a sublayer list, which the erase below shifts or removes.
    // The copy keeps the layer alive and is what gets inserted.
    auto keep = layer;
    if (layer->superlayer_ == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        std::size_t old = static_cast<std::size_t>(it - sublayers_.begin());
        sublayers_.erase(it);
        // The index counts positions before the removal. Moving A to index 2 in [A, B, C] first
        // leaves [B, C], so the index drops to 1 and the result is [B, A, C], with A still just
        // before C.
        if (old < index && index > 0)
            --index;
    } else {
        layer->detachFromSuperlayer();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = this;
    changed();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                           [&](const std::shared_ptr<Layer>& l) { return l.get() == sibling; });
    // With an unknown sibling the layer goes to the start of the list; insertSublayerAbove() puts
    // it at the end instead.
    if (it == sublayers_.end())
        return insertSublayer(layer, 0);
    insertSublayer(layer, static_cast<std::size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(),
                           [&](const std::shared_ptr<Layer>& l) { return l.get() == sibling; });
    if (it == sublayers_.end())
        return addSublayer(layer);
    insertSublayer(layer, static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
    // Holds the layer until the detach has returned, even when the superlayer had the last
    // reference.
    auto keep = weak_from_this().lock();
    detachFromSuperlayer();
}

// --- drawing ----------------------------------------------------------------------------

void Layer::setNeedsDisplay() {
    needsDisplay_ = true;
    ++contentVersion_;
    changed();
}

void Layer::drawContent(DrawingContext& context) {
    // Cleared before the delegate draws, so a setNeedsDisplay() made during the drawing is not
    // lost.
    needsDisplay_ = false;
    if (delegate_)
        delegate_->drawLayer(*this, context);
}

LayerContentCache& Layer::contentCache() {
    if (!contentCache_)
        contentCache_ = std::make_unique<LayerContentCache>();
    return *contentCache_;
}

// --- animations -------------------------------------------------------------------------

void Layer::postStopped(Attached attached) {
    // The task owns the animation and its completions and does not refer to the layer, so it can
    // run after the layer is gone. Posting also keeps callbacks from changing the animation list
    // while a caller is still editing it.
    RunLoop::main().post(
        [animation = std::move(attached.animation), completions = std::move(attached.completions)] {
            if (animation->onStop)
                animation->onStop(false);
            for (auto& c : completions)
                c->finish(false);
        });
}

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, std::string key) {
    if (!animation)
        return;
    // A clone is attached, so the duration filled in by addAttached() does not alter the caller's
    // object.
    addAttached(animation->clone(), std::move(key), nullptr);
}

void Layer::addAttached(const std::shared_ptr<Animation>& animation, std::string key,
                        std::shared_ptr<AnimationCompletion> extra) {
    Animator& animator = Animator::shared();
    if (animation->duration() <= 0)
        animation->setDuration(Transaction::animationDuration());
    Attached a;
    a.sequence = nextSequence();
    a.anonymous = key.empty();
    // An unnamed animation gets a key such as "#7", but lookups by key skip anonymous entries, so
    // a caller's own "#7" cannot collide with it.
    a.key = a.anonymous ? std::string("#").append(std::to_string(a.sequence)) : std::move(key);
    a.animation = animation;
    a.begin = animation->beginTime() > 0 ? animation->beginTime() : animator.mediaTime();
    a.end = a.begin + animation->activeDuration();
    a.completions = Transaction::openCompletions();
    if (extra)
        a.completions.push_back(std::move(extra));
    // Each add() is matched by one finish(), made either by finishAnimation() or by the task from
    // postStopped().
    for (auto& c : a.completions)
        c->add();
    if (!a.anonymous) {
        auto it = std::find_if(animations_.begin(), animations_.end(),
                               [&](const Attached& x) { return !x.anonymous && x.key == a.key; });
        if (it != animations_.end()) {
            // The replaced entry is moved out before the erase. If it had already stopped and
            // merely stayed attached, its callbacks have run and it is dropped silently.
            Attached old = std::move(*it);
            animations_.erase(it);
            if (!old.stopped)
                postStopped(std::move(old));
        }
    }
    animations_.push_back(std::move(a));
    changed();
    animator.track(*this);
}

std::shared_ptr<Animation> Layer::animationForKey(std::string_view key) const {
    for (const auto& a : animations_) {
        if (!a.anonymous && a.key == key)
            return a.animation;
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& a : animations_) {
        if (!a.anonymous)
            keys.push_back(a.key);
    }
    return keys;
}

void Layer::removeAnimation(std::string_view key) {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const Attached& x) { return !x.anonymous && x.key == key; });
    if (it == animations_.end())
        return;
    Attached old = std::move(*it);
    animations_.erase(it);
    if (!old.stopped)
        postStopped(std::move(old));
    changed();
}

void Layer::removeAllAnimations() {
    if (animations_.empty())
        return;
    auto old = std::move(animations_);
    animations_.clear();
    for (auto& a : old) {
        if (!a.stopped)
            postStopped(std::move(a));
    }
    changed();
}

// An entry that ended but was not removed on completion still takes part in presentationAt(), yet
// does not count as running.
bool Layer::hasRunningAnimations() const {
    return std::any_of(animations_.begin(), animations_.end(),
                       [](const Attached& a) { return !a.stopped; });
}

std::vector<Layer::Due> Layer::dueAnimations(double now) const {
    std::vector<Due> due;
    for (const auto& a : animations_) {
        // The small tolerance absorbs rounding: an end of 10.25 is due at 10.2499999999. Sequences
        // are returned, not pointers, because finishing one animation may run callbacks that
        // change the list.
        if (!a.stopped && a.end <= now + 1e-9)
            due.push_back({a.end, a.sequence});
    }
    return due;
}

std::optional<double> Layer::nextEnd() const {
    std::optional<double> best;
    for (const auto& a : animations_) {
        if (!a.stopped && (!best || a.end < *best))
            best = a.end;
    }
    return best;
}

bool Layer::finishAnimation(std::uint64_t sequence) {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const Attached& x) { return x.sequence == sequence; });
    if (it == animations_.end() || it->stopped)
        return false;
    // Marked as stopped, with its completions taken out, before any callback runs: a nested call
    // for the same sequence then returns false, and a later removal does not report it a second
    // time.
    it->stopped = true;
    auto animation = it->animation;
    auto completions = it->completions;
    it->completions.clear();
    if (animation->isRemovedOnCompletion())
        animations_.erase(it);
    changed();
    // Only local copies are used from here on, as a callback may change the animation list or
    // release the layer.
    if (animation->onStop)
        animation->onStop(true);
    for (auto& c : completions)
        c->finish(true);
    return true;
}

LayerState Layer::presentation() const {
    return presentationAt(Animator::shared().mediaTime());
}

LayerState Layer::presentationAt(double time) const {
    LayerState state = model_;
    // Animations apply in the order they were attached, each taking the result so far as its
    // underlying value, so the last one on a property has the final say. The time passed is
    // relative to the begin: at time 10, a begin of 10.2 gives -0.2, and valueAt() decides whether
    // anything shows yet.
    for (const auto& a : animations_) {
        const std::string& key = a.animation->keyPath();
        auto underlying = platform::valueForKeyPath(state, key);
        if (!underlying)
            continue;
        if (auto v = a.animation->valueAt(time - a.begin, *underlying)) {
            platform::setValueForKeyPath(state, key, *v);
        }
    }
    return state;
}

// --- geometry ---------------------------------------------------------------------------

AffineTransform Layer::transformToRoot() const {
    AffineTransform t;
    // Own transform first, then each superlayer's in turn; the order matters because transforms do
    // not commute.
    for (const Layer* l = this; l; l = l->superlayer_)
        t = t.concat(l->model_.transformToSuperlayer());
    return t;
}

Point Layer::convertPointTo(Point p, const Layer* layer) const {
    Point root = transformToRoot().apply(p);
    return layer ? layer->transformToRoot().inverted().apply(root) : root;
}

Point Layer::convertPointFrom(Point p, const Layer* layer) const {
    Point root = layer ? layer->transformToRoot().apply(p) : p;
    return transformToRoot().inverted().apply(root);
}

Rect Layer::convertRectTo(const Rect& r, const Layer* layer) const {
    AffineTransform t = transformToRoot();
    // Both transforms are joined before the rectangle is mapped. A Rect cannot hold a rotated
    // shape, so turning it by 30 degrees and back in two steps would not return the same
    // rectangle.
    if (layer)
        t = t.concat(layer->transformToRoot().inverted());
    return t.apply(r);
}

Rect Layer::convertRectFrom(const Rect& r, const Layer* layer) const {
    AffineTransform t = layer ? layer->transformToRoot() : AffineTransform{};
    t = t.concat(transformToRoot().inverted());
    return t.apply(r);
}

}  // namespace platform
