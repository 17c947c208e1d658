#pragma once
// A view that draws a text, as the platform's label: font, colours, alignment, a cap on the
// lines, a line-break mode, a shadow and shrinking a single line's font to fit the width.
//
// The lines are centred vertically in the bounds; as many lines as fit the height are drawn
// (at least one), capped by numberOfLines (0: no cap). The background is opaque white until
// set, as labels made in code on the phone; screens set the colour they need (often clear).
// Labels ignore touches by default (user interaction off) and redraw when resized.
//
// sizeThatFits measures with the label's own font: a one-line label answers the whole text on
// one line, whatever the width; a multi-line label wraps within the given width (none when it
// is 0) and answers at most numberOfLines lines. sizeToFit thus keeps a multi-line label's
// width and fits its height to the text. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextDrawing.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform {

class Label : public View {
  public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    // Used while highlighted; nullopt: the text colour.
    const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // A disabled label draws its text greyed out.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 1 by default; 0: as many lines as the text needs and the height holds.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    // No shadow while the colour is clear (the default); the offset defaults to (0, -1).
    const Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);

    // A one-line label shrinks its font, down to minimumFontSize, until the text fits.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);

    // The colour the text is drawn in now (highlight and enabled state applied).
    Color currentTextColor() const;
    // The font the text is drawn in at the current width (the shrunk one when shrinking).
    Font drawnFont() const;
    // The rectangle the text's lines take inside `bounds`, centred vertically.
    virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;

    Size sizeThatFits(Size size) const override;
    // Lays the text out for the current bounds and draws it once out of sight at the screen's
    // scale, as drawRect would, so the first drawing of this label (or of any label with the
    // same text, style and size) finds its layout kept and its glyphs made (DrawingPreparation).
    void prepareTextForDrawing() const override;
    // "text".
    void describe(Dictionary& into) const override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    // Draws the text in `rect` (the bounds); subclasses may inset or move it.
    virtual void drawTextInRect(DrawingContext& context, const Rect& rect);

  private:
    TextStyle style() const;
    void changed();

    std::string text_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    Color shadowColor_ = Color::clear();
    Size shadowOffset_{0, -1};
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
};

}  // namespace platform
