#pragma once
// A one-line editable text, as the platform's text field: text, font, colour, alignment,
// placeholder, secure entry (drawn as dots), border style, vertical placement of the text
// (Control's content vertical alignment; top by default), a clear button, clearing when
// editing begins, and the keyboard settings (return key, keyboard type).
//
// Editing. A tap makes the field first responder (a tap while editing moves the caret there);
// becoming first responder asks the delegate textFieldShouldBeginEditing, clears the text when
// clearsOnBeginEditing is set, starts the blinking caret at the end of the text and tells
// textFieldDidBeginEditing (and the EditingDidBegin actions). Typing reaches the field through
// Application's keyboard entries; each change is first offered to
// textFieldShouldChangeCharactersInRange and, when it happens, sends the EditingChanged
// actions. The return key asks textFieldShouldReturn; a yes also sends EditingDidEndOnExit,
// and when there are actions for it the field resigns. Resigning (also by endEditing of a tree
// that holds the field, or the field leaving its window) commits an input method's
// composition, stops the caret and tells textFieldDidEndEditing (and EditingDidEnd), before
// it returns. Line breaks typed or set become spaces.
//
// Drawing. The text (or the placeholder, in grey, while the text and composition are empty)
// is one line in the text rectangle: the bounds inset by the border, less the clear button
// while it shows. A text wider than that scrolls sideways to keep the caret in sight; when not
// editing it shows from its start. The clear button shows while editing a non-empty text when
// its mode is WhileEditing (Always: whenever the text is not empty). The background is clear
// until set. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/EditableTextInput.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextLayout.h"

namespace platform {

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control, public EditableTextInput {
  public:
    static constexpr double kClearButtonSize = 19;
    static constexpr double kClearButtonMargin = 4;

    TextField();
    explicit TextField(const Rect& frame);
    ~TextField() override;

    // The text, the editing state and the keyboard settings are EditableTextInput's.
    // Sets the text (no delegate question, no EditingChanged); the caret goes to its end.
    void setText(std::string_view text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view placeholder);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // What is drawn as the text now: the text with the composition, as dots when secure, or
    // the placeholder when both are empty (empty when nothing is drawn).
    std::string drawnText() const;
    bool isShowingPlaceholder() const;
    bool isClearButtonShown() const;

    // --- geometry (bounds space) ------------------------------------------------------------
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;

    // "text": the text, as dots when secure (a dump never shows a password); "placeholder".
    void describe(Dictionary& into) const override;

    // --- first responder --------------------------------------------------------------------
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // --- keyboard (the rest is EditableTextInput's) -----------------------------------------
    void insertReturn() override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    void willMoveToWindow(Window* newWindow) override;

  private:
    bool editableTextShouldChange(TextRange range, std::string_view replacement) override;
    void editableTextDidChange() override;
    void editableTextCaretDidMove() override;
    void editableTextNeedsDisplay() override;

    void clearTapped();
    // The shown line: the text with the composition (dots when secure) and where the caret
    // and the composition are in it.
    std::string shownText(std::size_t* caret, std::size_t* markedBegin,
                          std::size_t* markedEnd) const;
    double lineTop(const Rect& textRect) const;
    void drawBorder(DrawingContext& context) const;
    void drawClearButton(DrawingContext& context) const;

    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    std::string placeholder_;
    bool secure_ = false;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    std::weak_ptr<TextFieldDelegate> delegate_;
    double scrollX_ = 0;  // how far a wide text is shifted left to keep the caret in sight
};

}  // namespace platform
