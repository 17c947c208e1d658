#pragma once
// A scrolling text of several lines, editable or read-only, as the platform's text view:
// text, font, colour, alignment, the editable flag and the keyboard settings, on a scroll view
// whose content is the text.
//
// Layout. The text wraps at words (Chinese between characters) within the bounds' width less
// an inset of kTextInset points on each side, from kTextInset below the content's top; the
// content size is the bounds' width by the text's height plus both insets, updated as the text,
// the font or the width change. The background is white until set.
//
// Editing. When editable, a tap makes the view first responder and puts the caret where it
// landed; becoming first responder asks textViewShouldBeginEditing, starts the blinking caret
// and tells textViewDidBeginEditing. Typing reaches the view through Application's keyboard
// entries; each change, the return key's "\n" included, is first offered to
// textViewShouldChangeTextInRange and, when it happens, told to textViewDidChange. While
// editing, the view scrolls to keep the caret in sight. Resigning (also by endEditing of a
// tree that holds the view, or the view leaving its window) commits an input method's
// composition, stops the caret and tells textViewDidEndEditing, before it returns. A read-only
// view never becomes first responder; it scrolls. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/EditableTextDrawing.h"
#include "platform/ui/EditableTextInput.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextViewDelegate.h"

typedef struct _cairo cairo_t;

namespace platform {

class TapGestureRecognizer;

class TextView : public ScrollView, public EditableTextInput {
  public:
    static constexpr double kTextInset = 8;

    TextView();
    explicit TextView(const Rect& frame);
    ~TextView() override;

    // The text, the editing state and the keyboard settings are EditableTextInput's.
    // Sets the text (no delegate question, no textViewDidChange); the caret goes to its end.
    void setText(std::string_view text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return isEditable_; }
    // Turning it off ends a running edit.
    void setEditable(bool editable);

    // The delegate also gets the scroll view's callbacks.
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

    // The text as drawn now: the text with the composition in it.
    std::string drawnText() const { return editable_.model().displayText(); }
    // The caret's rectangle in content coordinates.
    Rect caretRect() const;

    // Lays the text out for the current width and draws it once out of sight at the screen's
    // scale, as drawRect would with no caret or composition, so the first drawing of this view
    // (or of any text view or label showing the same lines) finds them laid out and its glyphs
    // made (DrawingPreparation).
    void prepareTextForDrawing() const override;

    // Adds "text" (with a composition in it) to the scroll view's description.
    void describe(Dictionary& into) const override;

    // --- first responder --------------------------------------------------------------------
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // --- keyboard (the rest is EditableTextInput's) -----------------------------------------
    void insertReturn() override;

    void setFrame(const Rect& frame) override;
    void setBounds(const Rect& bounds) override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    void willMoveToWindow(Window* newWindow) override;
    // Installs the tap that starts editing, besides the scroll view's recognizers.
    void didMoveToSuperview() override;

  private:
    bool editableTextShouldChange(TextRange range, std::string_view replacement) override;
    void editableTextDidChange() override;
    void editableTextCaretDidMove() override;
    void editableTextNeedsDisplay() override;

    void tapped(Point pointInView);
    double layoutWidth() const;
    // The lines of the text as shown, laid out again only when text, font or width changed
    // (taken from the layouts kept for drawn texts when one of those matches).
    const TextLayout& layout() const;
    // Follows a change of text, font or width: content size, then the caret kept in sight.
    void textDidChangeShape();
    void revealCaret();
    // The lines, and the caret and composition as `marks` say, as drawRect draws them.
    void drawText(cairo_t* cr, const EditableTextMarks& marks) const;

    Font font_ = Font::systemFontOfSize(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool isEditable_ = true;
    std::weak_ptr<TextViewDelegate> delegate_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    double laidOutWidth_ = -1;
    struct LayoutCache {
        std::string text;
        Font font;
        double width = 0;
        std::shared_ptr<const TextLayout> lines;
    };
    mutable std::optional<LayoutCache> cache_;
};

}  // namespace platform
