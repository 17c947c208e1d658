#pragma once
// The forms' return key: a replacement text of "\n" in a text field or text view ends its
// editing instead of being inserted. Main thread only.

#include <string_view>

#include "platform/ui/View.h"

namespace core {

// True (and `input` has ended editing) when `replacement` is the return key's "\n"; the
// delegate then refuses the change.
inline bool endsEditingOnReturn(platform::View& input, std::string_view replacement) {
    if (replacement != "\n")
        return false;
    input.resignFirstResponder();
    return true;
}

}  // namespace core
