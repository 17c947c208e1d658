#pragma once
// What a text view asks and tells its delegate, besides the scroll view's callbacks; every
// operation is optional and the defaults answer as if there were no delegate. Ranges count
// UTF-16 units of the view's text.

#include <string_view>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextRange.h"

namespace platform {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
  public:
    // Asked before the view becomes first responder; false keeps it from editing.
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    // The view has resigned first responder; its text is final.
    virtual void textViewDidEndEditing(TextView&) {}
    // Asked before typing replaces `range` of the text with `text` (empty: deletion; "\n":
    // the return key); false leaves the text as it is.
    virtual bool textViewShouldChangeTextInRange(TextView&, TextRange /*range*/,
                                                 std::string_view /*text*/) {
        return true;
    }
    // After each change the keyboard made (not after the program set the text).
    virtual void textViewDidChange(TextView&) {}
};

}  // namespace platform
