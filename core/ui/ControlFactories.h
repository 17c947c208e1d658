#pragma once
// Factories for the controls the forms and list rows share. Each answers a new control that
// the caller owns. Main thread only.

#include <memory>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace core {

// A label with the frame, the text, the text colour, the system font of `fontSize` and a clear
// background.
std::shared_ptr<platform::Label> createLabel(const platform::Rect& frame, std::string_view text,
                                             double fontSize, const platform::Color& textColor);

}  // namespace core
