#pragma once
// Factories for the controls the forms and list rows share. Each answers a new control that
// the caller owns. Main thread only.

#include <memory>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"

namespace core {

// A label with the frame, the text, the text colour, the system font of `fontSize` and a clear
// background.
std::shared_ptr<platform::Label> createLabel(const platform::Rect& frame, std::string_view text,
                                             double fontSize, const platform::Color& textColor);

// A text view without a frame (the caller sets it) and with the delegate (held weakly): black
// "Arial" 16, clear background, default return key and keyboard, scrolling, a flexible height,
// clipped to its bounds, a light grey border one point wide.
std::shared_ptr<platform::TextView> createTextView(
    std::weak_ptr<platform::TextViewDelegate> delegate);

// A borderless text field with the frame, the placeholder and the delegate (held weakly): bold
// system font 15 in slate blue (0.282, 0.341, 0.455), text centred vertically, a clear button
// while editing, the text kept when editing begins, clear background, default return key.
std::shared_ptr<platform::TextField> createTextField(
    const platform::Rect& frame, std::string_view placeholder,
    std::weak_ptr<platform::TextFieldDelegate> delegate);

}  // namespace core
