#pragma once
// What a text field asks and tells its delegate; every operation is optional and the defaults
// answer as if there were no delegate. Ranges count UTF-16 units of the field's text.

#include <string_view>

#include "platform/ui/TextRange.h"

namespace platform {

class TextField;

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;

    // Asked before the field becomes first responder; false keeps it from editing.
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    // The field has resigned first responder; its text is final.
    virtual void textFieldDidEndEditing(TextField&) {}
    // Asked before typing replaces `range` of the text with `replacement` (empty: deletion);
    // false leaves the text as it is.
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange /*range*/,
                                                        std::string_view /*replacement*/) {
        return true;
    }
    // The clear button was tapped; false keeps the text.
    virtual bool textFieldShouldClear(TextField&) { return true; }
    // The return key was pressed; what to do (end editing, say) is the delegate's.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace platform
