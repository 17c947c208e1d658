#pragma once
// The editing shared by text fields and text views: the text model, the blinking caret and
// the keyboard operations, with the owning view as client. The client is asked before each
// committed change (its delegate's should-change answer) and told after it, told when the
// caret or the composition moves, and told to redraw when the caret blinks.
//
// A client that changes the text, or stops editing, from inside its should-change answer makes
// that change refused, whatever it answers, so an edit never lands in a text that moved under
// it. Main thread only.

#include <cstddef>
#include <string_view>

#include "platform/ui/Caret.h"
#include "platform/ui/TextEditingModel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextRange.h"

namespace platform {

class EditableTextClient {
  public:
    virtual ~EditableTextClient() = default;
    virtual bool editableTextShouldChange(TextRange range, std::string_view replacement) = 0;
    // After a committed change of the text by the keyboard.
    virtual void editableTextDidChange() = 0;
    // The caret moved or the composition changed, without a committed change.
    virtual void editableTextCaretDidMove() = 0;
    // The caret blinked, or editing ended.
    virtual void editableTextNeedsDisplay() = 0;
};

class EditableText final {
  public:
    EditableText(EditableTextClient& client, bool singleLine);
    EditableText(const EditableText&) = delete;
    EditableText& operator=(const EditableText&) = delete;

    const TextEditingModel& model() const { return model_; }
    const std::string& text() const { return model_.text(); }
    // Text set by the program: no filter, no change notice; the caret goes to the end.
    void setText(std::string_view text);
    void setCaret(std::size_t byteOffset);

    // --- the editing session ------------------------------------------------------------------
    bool isEditing() const { return editing_; }
    // Starts the caret.
    void begin();
    // Commits a composition (filtered), then stops the caret.
    void end();
    bool isCaretVisible() const { return editing_ && caret_.isVisible(); }

    // --- keyboard (while editing; ignored otherwise) ------------------------------------------
    void insertText(std::string_view text);
    void deleteBackward();
    void moveCursor(CursorMove move);
    void setMarkedText(std::string_view text, std::size_t cursor);
    void unmarkText();
    bool hasMarkedText() const { return model_.hasMarkedText(); }

  private:
    TextEditingModel::ChangeFilter filter();
    void finish(TextEditingModel::Edit edit);

    EditableTextClient& client_;
    TextEditingModel model_;
    Caret caret_;
    bool editing_ = false;
    // Counts program-set texts and session changes, so a filter can tell that they happened.
    unsigned long generation_ = 0;
};

}  // namespace platform
