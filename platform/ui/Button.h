#pragma once
// A button, as the platform's: a control showing, for its current state, a background image,
// an image and a title.
//
// Each of title, title colour, title shadow colour, image and background image is set per
// state (normal, highlighted, selected, disabled and their combinations). A state without its
// own value shows the value of a simpler state: a combination falls back to Disabled when it
// holds that flag, then to Selected when it holds that one (so a pressed selected button shows
// its selected look), and every state finally to Normal. The "current" accessors answer what the
// button shows now.
//
// Drawing: the background image fills the background rectangle (a resizable image in nine
// parts); the image (imageView()) and the title (titleLabel()) sit side by side, centred by
// default, each in the content rectangle inset by its own edge insets. While highlighted (or
// disabled) without an image of its own for that state, the images are drawn darker (lighter),
// unless adjustsImageWhenHighlighted (adjustsImageWhenDisabled) is off.
//
// The title label's font, shadow offset and line-break mode belong to the label; its text
// and colours are the button's and are set again at every state change. Buttons are meant to
// be subclassed (screens add their own properties). Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

// Custom draws nothing but what is set; RoundedRect draws a white rounded box under the
// content when it has no background image. Other platform kinds are not offered.
enum class ButtonType { Custom, RoundedRect };

class Button : public Control {
  public:
    Button();  // custom type
    explicit Button(const Rect& frame);
    explicit Button(ButtonType type, const Rect& frame = {});
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    ~Button() override;

    ButtonType buttonType() const { return type_; }

    // nullopt (or a null image) removes the state's own value.
    void setTitle(std::optional<std::string> title, ControlState state);
    void setTitleColor(std::optional<Color> color, ControlState state);
    void setTitleShadowColor(std::optional<Color> color, ControlState state);
    void setImage(ImagePtr image, ControlState state);
    void setBackgroundImage(ImagePtr image, ControlState state);

    // With the fallbacks above; an empty title and null images when none applies. Title
    // colours fall back to the type's own (white for custom buttons).
    std::string titleForState(ControlState state) const;
    Color titleColorForState(ControlState state) const;
    std::optional<Color> titleShadowColorForState(ControlState state) const;
    ImagePtr imageForState(ControlState state) const;
    ImagePtr backgroundImageForState(ControlState state) const;

    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    std::optional<Color> currentTitleShadowColor() const {
        return titleShadowColorForState(state());
    }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);

    bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    // Geometry of the parts, as the platform's overridable rectangle questions.
    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    // The image and title side by side plus the content insets, at least the background
    // image's size.
    Size sizeThatFits(Size size) const override;
    // "text": the current title; "image": the source of the current image, else of the
    // current background image, when there is one.
    void describe(Dictionary& into) const override;

  protected:
    void layoutSubviews() override;
    void drawRect(DrawingContext& context, const Rect& rect) override;
    void stateDidChange() override;
    // Refreshes the title label and image view from the current state.
    void updateContent();

  private:
    struct StateContent {
        std::optional<std::string> title;
        std::optional<Color> titleColor;
        std::optional<Color> titleShadowColor;
        ImagePtr image;
        ImagePtr backgroundImage;
    };
    template <class Get>
    auto lookup(ControlState state, Get get) const -> decltype(get(std::declval<StateContent>()));
    StateContent& content(ControlState state);
    // The image as drawn in the current state (darker while highlighted...).
    ImagePtr adjusted(const ImagePtr& image, bool background) const;
    bool hasOwnImage(ControlState state, bool background) const;
    Size titleSize() const;
    Size imageSize(const Rect& contentRect) const;
    Rect placeInGroup(const Rect& area, Size image, Size title, bool wantImage) const;

    ButtonType type_ = ButtonType::Custom;
    std::map<std::uint32_t, StateContent> states_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool adjustsWhenHighlighted_ = true;
    bool adjustsWhenDisabled_ = true;
    // Adjusted images by source and kind, so a press does not redraw the bitmap every time.
    struct Adjusted {
        std::weak_ptr<const Image> source;
        ImagePtr image;
    };
    mutable std::map<std::pair<const Image*, int>, Adjusted> adjustedCache_;
};

}  // namespace platform
