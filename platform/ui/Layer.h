#pragma once
// A layer: the drawn part of a view, or a standalone drawing object in a view's layer tree, as
// the platform's core animation layers.
//
// Every animatable property has a model value (what the setters set and the getters answer,
// at once) and a presentation value (what is drawn now): the model value with the layer's
// running animations applied at the run loop's current time (presentation()). Animations are
// added by key; a new animation under a key replaces the old one, which stops with
// finished = false. A property change asks for an action: a view-backed layer asks its view
// (which animates only inside a view animation block); a standalone layer in a layer tree
// animates implicitly with the transaction's duration unless actions are disabled.
//
// Ownership: a layer owns its sublayers; the superlayer and delegate links are non-owning and
// empty themselves when the other side goes. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayerState.h"
#include "platform/ui/Path.h"

namespace platform {

class AnimationCompletion;
class DrawingContext;
class Layer;
class LayerContentCache;

enum class ContentsGravity {
    Resize,            // stretched over the bounds
    ResizeAspect,      // fitted inside, aspect kept
    ResizeAspectFill,  // filling the bounds, aspect kept, overflow cropped by masksToBounds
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

// How one property change animates: the answer of an action lookup.
struct LayerAction {
    double duration = 0.25;
    double delay = 0;
    TimingFunction timing = TimingFunction::defaultCurve();
    FillMode fillMode = FillMode::Removed;
    // Start from the value shown now (true) or from the model value before the change.
    bool fromPresentation = true;
    double repeatCount = 0;
    bool autoreverses = false;
    // The animation block the change belongs to, if any.
    std::shared_ptr<AnimationCompletion> completion;
};

// What a layer asks of its owner (the view that it draws).
class LayerDelegate {
  public:
    virtual ~LayerDelegate() = default;
    // Draws the layer's content; the context's space is the layer's bounds space. It draws
    // inside the layer's (model) bounds only, and from state that asks for the layer's
    // setNeedsDisplay when it changes: the renderer keeps the picture until then.
    virtual void drawLayer(Layer& layer, DrawingContext& context) = 0;
    // Whether drawing the content costs no more than copying a kept picture of it (it is made
    // of whole-pixel copies and fills): the renderer keeps no picture then and draws it where
    // its picture would stand.
    virtual bool isCheapToDraw(const Layer&) const { return false; }
    // The animation for a change of `keyPath` that has just been made; nullopt: none.
    virtual std::optional<LayerAction> actionForLayer(Layer& layer, std::string_view keyPath) = 0;
};

class Layer : public std::enable_shared_from_this<Layer> {
  public:
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
    Layer();
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Geometry (model values).
    const Rect& bounds() const { return model_.bounds; }
    void setBounds(const Rect& r);
    Point position() const { return model_.position; }
    void setPosition(Point p);
    Point anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(Point p);
    // The bounds around the position, transformed, in the superlayer's space. Setting it sets
    // the position and, under the identity transform, the bounds size.
    Rect frame() const { return model_.frame(); }
    void setFrame(const Rect& r);
    const AffineTransform& affineTransform() const { return model_.transform; }
    void setAffineTransform(const AffineTransform& t);

    // Appearance (model values).
    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const Color& backgroundColor() const { return model_.backgroundColor; }
    void setBackgroundColor(const Color& c);
    // A tiled image under the background colour (a pattern colour).
    const ImagePtr& backgroundPattern() const { return backgroundPattern_; }
    void setBackgroundPattern(ImagePtr image);
    double cornerRadius() const { return model_.cornerRadius; }
    void setCornerRadius(double r);
    double borderWidth() const { return model_.borderWidth; }
    void setBorderWidth(double w);
    const Color& borderColor() const { return model_.borderColor; }
    void setBorderColor(const Color& c);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool on);

    double shadowOpacity() const { return model_.shadowOpacity; }
    void setShadowOpacity(double o);
    double shadowRadius() const { return model_.shadowRadius; }
    void setShadowRadius(double r);
    Size shadowOffset() const { return model_.shadowOffset; }
    void setShadowOffset(Size s);
    const Color& shadowColor() const { return model_.shadowColor; }
    void setShadowColor(const Color& c);
    // The shadow's shape in the layer's space; without one the shadow follows the layer's
    // (rounded) bounds.
    const std::optional<Path>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Path> path);

    // Contents: an image drawn over the background, placed by the gravity. contentsScale is
    // pixels per point of the image (0, the default: the image's own scale); contentsRect
    // (unit square) picks the part shown; contentsCenter (unit square) is the part that
    // stretches when the image is drawn larger or smaller.
    const ImagePtr& contents() const { return contents_; }
    void setContents(ImagePtr image);
    ContentsGravity contentsGravity() const { return gravity_; }
    void setContentsGravity(ContentsGravity g);
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double s);
    const Rect& contentsRect() const { return model_.contentsRect; }
    void setContentsRect(const Rect& r);
    const Rect& contentsCenter() const { return model_.contentsCenter; }
    void setContentsCenter(const Rect& r);

    // A layer whose area a native widget under the drawing fills (a web page, a movie): the
    // renderer paints neither its background, contents nor own drawing, clears its bounds
    // through everything painted below it, and draws its sublayers, its border and whatever
    // lies in front of it as usual. See NativeContentView.
    bool isNativeContentHole() const { return nativeContentHole_; }
    void setNativeContentHole(bool on);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Tree. sublayers() is a copy, safe to iterate while the tree changes.
    Layer* superlayer() const { return superlayer_; }
    std::vector<std::shared_ptr<Layer>> sublayers() const { return sublayers_; }
    const std::vector<std::shared_ptr<Layer>>& sublayerList() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    // Inserts at `index` (clamped to the count); a layer already here moves.
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void removeFromSuperlayer();
    bool isAncestorOf(const Layer* other) const;

    // Drawing.
    LayerDelegate* delegate() const { return delegate_; }
    void setDelegate(LayerDelegate* delegate) { delegate_ = delegate; }  // non-owning
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // Counts the setNeedsDisplay calls: a kept picture of the content is current while the
    // version it was drawn at is this one.
    std::uint64_t contentVersion() const { return contentVersion_; }
    // Draws the delegate's content into `context` (the layer's own space) and clears the flag.
    void drawContent(DrawingContext& context);
    // The renderer's kept picture of the delegate's content (made on first use).
    LayerContentCache& contentCache();

    // Animations.
    void addAnimation(const std::shared_ptr<Animation>& animation, std::string key = {});
    // The layer's copy of the animation under `key`.
    std::shared_ptr<Animation> animationForKey(std::string_view key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(std::string_view key);
    void removeAllAnimations();
    // Whether an animation of this layer has not yet ended.
    bool hasRunningAnimations() const;

    // State.
    const LayerState& model() const { return model_; }
    // The state shown at the run loop's current time (or at `time`).
    LayerState presentation() const;
    LayerState presentationAt(double time) const;
    // Model value at a key path, and setting it as the property setter would (with actions).
    std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const;
    bool setValueForKeyPath(std::string_view keyPath, const AnimationValue& value);

    // Geometry conversion over model values: maps own-space points to `layer`'s space (both in
    // one tree; nullptr: the root's superlayer space).
    Point convertPointTo(Point p, const Layer* layer) const;
    Point convertPointFrom(Point p, const Layer* layer) const;
    Rect convertRectTo(const Rect& r, const Layer* layer) const;
    Rect convertRectFrom(const Rect& r, const Layer* layer) const;
    // Own space to the root's superlayer space.
    AffineTransform transformToRoot() const;

    // For the animator: ends every animation due by `now`; see Animator.
    struct Due {
        double end;
        std::uint64_t sequence;
    };
    std::vector<Due> dueAnimations(double now) const;
    // Stops the animation with `sequence` as finished (removing it unless it stays); false if
    // it is gone or already stopped.
    bool finishAnimation(std::uint64_t sequence);
    // The earliest end among animations still running; nullopt when none runs.
    std::optional<double> nextEnd() const;

  private:
    friend class Animator;
    struct Attached {
        std::string key;
        bool anonymous = false;
        std::shared_ptr<Animation> animation;
        double begin = 0;
        double end = 0;
        bool stopped = false;
        std::uint64_t sequence = 0;
        std::vector<std::shared_ptr<AnimationCompletion>> completions;
    };

    void addAttached(const std::shared_ptr<Animation>& animation, std::string key,
                     std::shared_ptr<AnimationCompletion> extra);
    static void postStopped(Attached attached);
    // Sets one animatable property through `keyPath`, then runs the action for it.
    void change(std::string_view keyPath, const AnimationValue& value);
    std::optional<LayerAction> actionFor(std::string_view keyPath);
    void changed();
    void detachFromSuperlayer();

    LayerState model_;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    bool nativeContentHole_ = false;
    bool needsDisplay_ = true;
    std::uint64_t contentVersion_ = 0;
    std::unique_ptr<LayerContentCache> contentCache_;
    std::optional<Path> shadowPath_;
    ImagePtr contents_;
    ImagePtr backgroundPattern_;
    ContentsGravity gravity_ = ContentsGravity::Resize;
    double contentsScale_ = 0;
    std::string name_;

    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    LayerDelegate* delegate_ = nullptr;
    std::vector<Attached> animations_;
};

}  // namespace platform
