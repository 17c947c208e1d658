#pragma once
// The button a navigation bar draws for an item without a custom view, and for the back
// button: a title or an image, with a rounded border for bordered, done and back styles (the
// back style points to the left). A touch that begins and ends inside it runs `onTap`.

#include <functional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

enum class BarButtonShape { Plain, Bordered, Done, Back };

class BarButtonView final : public View {
  public:
    BarButtonView();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    BarButtonShape shape() const { return shape_; }
    void setShape(BarButtonShape shape);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }

    // Runs when a tap ends inside the button (also callable directly, as a tap would).
    std::function<void()> onTap;
    void tap();

    // 30 points high; as wide as the title or image with its padding.
    Size sizeThatFits(Size size) const override;
    // Adds "text": the title, and "image": the image's name when it has one.
    void describe(Dictionary& into) const override;

    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;

  private:
    bool touchInside(const Touches& touches) const;

    std::string title_;
    ImagePtr image_;
    BarButtonShape shape_ = BarButtonShape::Plain;
    bool enabled_ = true;
    bool highlighted_ = false;
};

}  // namespace platform
