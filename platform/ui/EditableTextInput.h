#pragma once
// What text fields and text views share as views that take the keyboard: the TextInput
// entries, handed to the view's EditableText with the view kept alive meanwhile (a delegate's
// answer may drop the last reference to it), the state of the editing session they answer,
// and the keyboard settings they keep. The view itself answers the return key and the
// EditableText's questions (EditableTextClient). Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/EditableText.h"
#include "platform/ui/TextEditingModel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputTraits.h"

namespace platform {

class View;

class EditableTextInput : public TextInput, private EditableTextClient {
  public:
    EditableTextInput(const EditableTextInput&) = delete;
    EditableTextInput& operator=(const EditableTextInput&) = delete;

    const std::string& text() const { return editable_.text(); }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

    bool isEditing() const { return editable_.isEditing(); }
    // The caret as a UTF-16 offset of the text.
    std::size_t caretOffset() const { return editable_.model().caretUtf16(); }
    const TextEditingModel& editingModel() const { return editable_.model(); }
    bool isCaretVisible() const { return editable_.isCaretVisible(); }

    // --- keyboard (TextInput; insertReturn is the view's) -----------------------------------
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void moveCursor(CursorMove move) override;
    void setMarkedText(std::string_view text, std::size_t cursor) override;
    void unmarkText() override;
    bool hasMarkedText() const override { return editable_.hasMarkedText(); }

  protected:
    // `owner` is the view this is a part of; a single-line text turns line breaks into spaces.
    EditableTextInput(View& owner, bool singleLine);
    ~EditableTextInput() override;

    EditableText editable_;

  private:
    View& owner_;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    KeyboardType keyboardType_ = KeyboardType::Default;
};

}  // namespace platform
