/*
 * Builds preset labels, text views and text fields, so that screens using them get the same fonts,
 * colours and editing behaviour. Each call makes a separate control and keeps no reference to it;
 * adding it to a view is left to the caller.
 */
#include "core/ui/kit/ControlFactories.h"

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

std::shared_ptr<platform::TextView> createTextView(
    std::weak_ptr<platform::TextViewDelegate> delegate) {
    // Made with no frame, so it needs one from the caller before it can show.
    auto view = std::make_shared<platform::TextView>();
    view->setTextColor(platform::Color::black());
    view->setFont(platform::Font::fontWithName("Arial", 16));
    view->setDelegate(std::move(delegate));
    view->setBackgroundColor(platform::Color::clear());
    view->setReturnKeyType(platform::ReturnKeyType::Default);
    view->setKeyboardType(platform::KeyboardType::Default);
    view->setScrollEnabled(true);
    view->setAutoresizingMask(platform::AutoresizingMask::FlexibleHeight);
    // Keeps scrolled text from being drawn outside the border set on the layer below.
    view->setClipsToBounds(true);
    view->layer()->setBorderWidth(1);
    view->layer()->setBorderColor(platform::Color::lightGray());
    return view;
}

std::shared_ptr<platform::TextField> createTextField(
    const platform::Rect& frame, std::string_view placeholder,
    std::weak_ptr<platform::TextFieldDelegate> delegate) {
    auto field = std::make_shared<platform::TextField>(frame);
    field->setDelegate(std::move(delegate));
    field->setBackgroundColor(platform::Color::clear());
    // Keeps what was typed when the user returns to the field; the clear button is the way to
    // empty it at once.
    field->setClearsOnBeginEditing(false);
    field->setReturnKeyType(platform::ReturnKeyType::Default);
    // Components run from 0 to 1; in 8-bit terms this is about 72, 87, 116.
    field->setTextColor(platform::Color::rgba(0.282, 0.341, 0.455, 1.0));
    field->setBorderStyle(platform::TextBorderStyle::None);
    field->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    field->setFont(platform::Font::boldSystemFontOfSize(15));
    field->setPlaceholder(placeholder);
    return field;
}

}  // namespace core
