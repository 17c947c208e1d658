#pragma once
// A view: a rectangle of the screen with its own drawing and a list of subviews, as the phone
// platform's view class.
//
// Design. Views are shared objects (std::shared_ptr; create them with std::make_shared); a
// view owns its subviews, and the superview link is a non-owning back pointer that empties
// itself when either side goes. Every view draws through its layer (layer()), which holds the
// geometry and appearance: frame, bounds, center, transform and alpha are the layer's
// position, bounds, transform and opacity, each with a model value (what the getters answer,
// set at once) and a presentation value (what is drawn). Inside a view animation block
// (View::animate) changes of frame, bounds, center, transform, alpha and background colour
// animate; outside they take effect at once.
//
// Subclasses customise through virtual hooks: drawRect (own drawing), layoutSubviews (after a
// size change or setNeedsLayout, run by layoutIfNeeded and before each repaint),
// removeFromSuperview, the hierarchy notifications (willMoveToSuperview, didMoveToWindow...),
// sizeThatFits, hit testing (hitTest, pointInside) and the touch hooks.
//
// subviews() answers a copy, so removing views while iterating it is safe. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimationOptions.h"

namespace platform {

class Dictionary;
class DrawingContext;
class GestureRecognizer;
class Window;
struct ScrollWheelEvent;

// Which parts of a view's frame stretch when its superview's size changes.
enum class AutoresizingMask : unsigned {
    None = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};
constexpr AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b) {
    return static_cast<AutoresizingMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr AutoresizingMask operator&(AutoresizingMask a, AutoresizingMask b) {
    return static_cast<AutoresizingMask>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasFlag(AutoresizingMask mask, AutoresizingMask flag) {
    return (mask & flag) != AutoresizingMask::None;
}

// How a view's content (its layer's contents image) is placed in its bounds.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

class View : public std::enable_shared_from_this<View>, private LayerDelegate {
  public:
    View();
    explicit View(const Rect& frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- geometry (model values) ---------------------------------------------------------
    // The frame in the superview's bounds space. Setting it keeps the transform; a changed
    // size resizes the subviews by their autoresizing masks and asks for layout.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return layer_->bounds(); }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return layer_->position(); }
    void setCenter(Point center);
    AffineTransform transform() const { return layer_->affineTransform(); }
    void setTransform(const AffineTransform& transform);

    // --- appearance ----------------------------------------------------------------------
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double alpha);
    bool isHidden() const { return layer_->isHidden(); }
    virtual void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    // Clear when none was set.
    Color backgroundColor() const { return layer_->backgroundColor(); }
    virtual void setBackgroundColor(const Color& color);
    // A tiled image as the background (a pattern colour); null removes it.
    const ImagePtr& backgroundPatternImage() const { return layer_->backgroundPattern(); }
    void setBackgroundPatternImage(ImagePtr image);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode mode);
    // The stretchable part of the content, a rectangle in unit coordinates ((0, 0, 1, 1):
    // the whole content stretches).
    Rect contentStretch() const { return layer_->contentsCenter(); }
    void setContentStretch(const Rect& unitRect);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // --- hierarchy -----------------------------------------------------------------------
    // Null when the view has no superview (or the superview is not shared-owned yet).
    std::shared_ptr<View> superview() const;
    View* superviewPointer() const { return superview_; }
    // Back to front. A copy: safe to iterate while views are added or removed.
    std::vector<std::shared_ptr<View>> subviews() const { return subviews_; }
    std::size_t subviewCount() const { return subviews_.size(); }
    // The window the view is in, if any (a window answers itself).
    std::shared_ptr<Window> window() const;
    Window* windowPointer() const;

    // Adds on top; a view already here moves to the top; a view elsewhere moves here.
    // Adding the view itself or one of its ancestors does nothing.
    void addSubview(const std::shared_ptr<View>& view);
    // Inserts at `index` among the subviews (clamped to the count).
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t index1, std::size_t index2);
    // Leaves the superview. Subclasses may extend it (stop timers...) and must call the base.
    virtual void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;

    // The view itself when its tag matches, else the first match depth-first among the
    // subviews in order; null when none.
    std::shared_ptr<View> viewWithTag(int tag);

    // --- layout --------------------------------------------------------------------------
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Runs pending layoutSubviews in this subtree, top down.
    void layoutIfNeeded();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // --- drawing -------------------------------------------------------------------------
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    bool needsDisplay() const { return layer_->needsDisplay(); }

    // --- coordinates ---------------------------------------------------------------------
    // Converts between this view's bounds space and `view`'s (null: the window, or the root
    // of a tree without window). Views in different windows convert through the screen.
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // --- hit testing and touches ---------------------------------------------------------
    // The deepest visible, interaction-enabled, non-transparent view under `point` (in this
    // view's bounds space), front subviews first; null when the point misses.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event = nullptr);
    virtual bool pointInside(Point point, const Event* event = nullptr) const;
    // The touches of one phase that reached this view (the hit view, or a subview that
    // passed them on). The base passes them on to the superview, so a container sees the
    // touches its plain subviews do not take; a subclass that handles them does not call it.
    virtual void touchesBegan(const Touches& touches, const Event& event);
    virtual void touchesMoved(const Touches& touches, const Event& event);
    virtual void touchesEnded(const Touches& touches, const Event& event);
    virtual void touchesCancelled(const Touches& touches, const Event& event);

    // --- gesture recognizers (ViewGestures.cpp) ------------------------------------------
    // A recognizer sees the touches that hit this view or a descendant, before the hit view.
    // Adding one takes it from the view it was on; the view owns its recognizers.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    // Removing one in the middle of a gesture cancels it.
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    // In the order they were added. A copy.
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const {
        return gestureRecognizers_;
    }
    // Asked before `recognizer` begins (or recognizes) when it is attached to this view or
    // follows a touch that hit this view; false makes it fail. Tell the two cases apart by
    // recognizer.view(). The base answers true.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);

    // --- mouse wheel (ViewGestures.cpp) --------------------------------------------------
    // A wheel turn over this view or a descendant that no nearer view took; answer true to
    // take it (scroll views do). The base answers false, so the superview is asked next.
    virtual bool scrollWheel(const ScrollWheelEvent& event);

    // --- description (view-tree dumps) --------------------------------------------------
    // Adds what this kind of view shows to `into`, for the script runner's dump: "text"
    // (labels, buttons, fields), "image" (the image's source name: a resource name or a
    // remote URL), "url" (web views), "contentOffset" and "contentSize" (scroll views, as
    // [x, y] and [w, h] lists). The dump itself writes class, frame, tag, hidden, alpha,
    // interactive and children. The base adds nothing; an override calls its base first.
    virtual void describe(Dictionary& into) const;

    // --- drawing ahead -------------------------------------------------------------------
    // Lays out and draws the view's text once out of sight, as its first frame would, so that
    // frame finds the work done (labels and text views; DrawingPreparation). The base has no text.
    virtual void prepareTextForDrawing() const {}

    // --- first responder (ViewResponder.cpp) ---------------------------------------------
    // One view at a time, app-wide, takes keyboard input: the first responder
    // (Application::firstResponder). Views that edit text can become it; the base cannot.
    virtual bool canBecomeFirstResponder() const;
    // Makes this view the first responder when it can and is in a window; the one before it
    // resigns first (and may refuse, which keeps it). Answers whether this view is it now.
    virtual bool becomeFirstResponder();
    // Gives up first responder; answers whether the view is no longer it (true when it was
    // not). Subclasses end their editing here and call the base.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Makes the first responder resign when it is this view or inside its tree; its editing
    // has ended when this returns. With `force` it is dropped even when it refuses. Answers
    // whether no view of the tree is first responder now.
    bool endEditing(bool force);

    // --- animation -----------------------------------------------------------------------
    // Runs `animations` at once and animates the view property changes it makes over
    // `duration` seconds after `delay`; `completion` runs when they have all stopped, with
    // finished = false when one was replaced or removed first. When animations are off, the
    // duration is not positive or nothing changed, the changes take effect at once and the
    // completion runs after the current run loop work, with finished = true.
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, double delay, AnimationOptions options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    // A transition of `view`: the changes in `animations` take effect at once (no transition
    // effect is drawn); the completion runs as for animate().
    static void transition(const std::shared_ptr<View>& view, double duration,
                           AnimationOptions options, const std::function<void()>& animations,
                           std::function<void(bool finished)> completion = {});
    // The switch for view animations; changes made while it is off are not animated.
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const std::function<void()>& changes);

  protected:
    // The view's own drawing, in its bounds space; `rect` is the part to draw. The renderer
    // keeps the picture until setNeedsDisplay or a change of the bounds or the scale, so an
    // override asks for it whenever what it draws from changes.
    virtual void drawRect(DrawingContext& context, const Rect& rect);
    // Whether drawRect draws only copies of whole pixels and fills, no cheaper to copy from a
    // kept picture (LayerDelegate::isCheapToDraw).
    virtual bool drawsCheaply() const { return false; }
    virtual void layoutSubviews();

    virtual void willMoveToSuperview(View* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Window* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(View* subview);
    virtual void willRemoveSubview(View* subview);

  private:
    friend class Window;
    void drawLayer(Layer& layer, DrawingContext& context) final;
    bool isCheapToDraw(const Layer&) const final { return drawsCheaply(); }
    std::optional<LayerAction> actionForLayer(Layer& layer, std::string_view keyPath) final;

    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview();
    void notifyWillMoveToWindow(Window* newWindow);
    void notifyDidMoveToWindow();
    void sizeDidChange(Size oldSize);
    void autoresize(Size oldSuperSize, Size newSuperSize);
    std::size_t indexOf(const View* view) const;

    std::shared_ptr<Layer> layer_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool opaque_ = true;
    bool needsLayout_ = false;
    bool autoresizesSubviews_ = true;
    AutoresizingMask autoresizingMask_ = AutoresizingMask::None;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
};

}  // namespace platform
