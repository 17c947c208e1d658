/*
 * Builds a label from frame, text, system font size and colour in one call, with a clear
 * background so that whatever lies behind the text stays visible.
 */
#include "core/ui/ControlFactories.h"

#include "platform/ui/Font.h"

namespace core {

std::shared_ptr<platform::Label> createLabel(const platform::Rect& frame, std::string_view text,
                                             double fontSize, const platform::Color& textColor) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setTextColor(textColor);
    label->setFont(platform::Font::systemFontOfSize(fontSize));
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

}  // namespace core
