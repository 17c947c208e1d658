/*
 * Builds a keyword search form, keeps its two choice buttons exclusive and filters the answers to
 * its requests. The header's layOut() template calls the layout helpers here, and until it has run
 * keyword() has no field to read. Taps reach choose(), which keeps choice_, the button images and
 * formerClickedTag_ in step. A call of submission() raises submissions_ and replaces pending_, so
 * an answer is passed on only while its number is still the current one.
 */
#include "core/ui/kit/KeywordForm.h"

#include <cstdio>
#include <utility>

#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace core {

using platform::Color;
using platform::Rect;

namespace {
constexpr const char* kChecked = "question_checkbox_click.png";
constexpr const char* kUnchecked = "question_checkbox.png";
}  // namespace

bool KeywordForm::isSendableKeyword(const std::string& keyword) {
    // The length is counted in UTF-16 units, not in bytes of the string: "关键字" counts as 3
    // although it takes 9 bytes in UTF-8.
    std::size_t length = platform::utf16Length(keyword);
    return length >= 1 && length <= kLongestKeyword;
}

bool KeywordForm::checkKeyword(const std::string& keyword) {
    if (isSendableKeyword(keyword))
        return true;
    showAlertMessage(kKeywordAlert);
    return false;
}

void KeywordForm::layOutField(platform::View& root,
                              std::weak_ptr<platform::TextFieldDelegate> delegate) {
    auto backing = std::make_shared<platform::ImageView>(Rect{15, 60, 290, 35});
    backing->setImage(platform::Image::imageNamed("input_btn.png"));
    root.addSubview(backing);

    field_ = std::make_shared<platform::TextField>(Rect{25, 60, 280, 35});
    field_->setBorderStyle(platform::TextBorderStyle::None);
    field_->setDelegate(std::move(delegate));
    field_->setFont(platform::Font::systemFontOfSize(15));
    field_->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    field_->setPlaceholder("输入关键字");
    field_->setTextColor(Color::darkGray());
    root.addSubview(field_);
    loaded_ = true;
    // Matches the button that layOut() creates switched on, so a first tap on the second button
    // finds the one to switch off.
    formerClickedTag_ = kFirstChoiceTag;
}

void KeywordForm::layOutLabels(platform::View& root) {
    for (const auto& [text, x] :
         {std::pair{choices_.first, 115.0}, std::pair{choices_.second, 195.0}}) {
        auto label = createLabel({x, 26, 40, 15}, text, 17, Color::black());
        label->setTextAlignment(platform::TextAlignment::Center);
        root.addSubview(label);
    }
}

std::shared_ptr<platform::Button> KeywordForm::choiceButton(int tag, double x, bool on) {
    auto button = std::make_shared<platform::Button>(Rect{x, 20, 28, 28});
    button->setTag(tag);
    button->setImage(platform::Image::imageNamed(on ? kChecked : kUnchecked),
                     platform::ControlState::Normal);
    button->setSelected(on);
    return button;
}

void KeywordForm::choose(platform::Button& button) {
    // The last digit of the tag is the choice: 4000 gives 0 and 4001 gives 1. chosenText() takes 0
    // as the first choice, so the first tag must end in 0.
    choice_ = button.tag() % 10;
    char line[64];
    std::snprintf(line, sizeof line, "*******btn.tag = %d,btn.selected = %d", button.tag(),
                  button.isSelected() ? 1 : 0);
    platform::console(line);
    // The former button goes off before the tapped one goes on. When the same choice is tapped
    // twice both are one button, and the reverse order would leave it off.
    for (const auto& former : {first_, second_}) {
        if (former && former->tag() == formerClickedTag_) {
            former->setImage(platform::Image::imageNamed(kUnchecked),
                             platform::ControlState::Normal);
            former->setSelected(false);
        }
    }
    button.setImage(platform::Image::imageNamed(kChecked), platform::ControlState::Normal);
    button.setSelected(true);
    formerClickedTag_ = button.tag();
}

std::string KeywordForm::keyword() const {
    return field_ ? field_->text() : std::string();
}

std::shared_ptr<AnswerRelay> KeywordForm::submission(std::weak_ptr<void> screen,
                                                     AnswerRelay::Handler handler) {
    // The receiver keeps its own copy of this number: after two submissions the first holds 1
    // while submissions_ is 2, so its late answer is dropped.
    std::uint64_t asked = ++submissions_;
    // The form lives inside the screen: while the screen stands, so does `this`.
    pending_ = std::make_shared<AnswerRelay>(
        [this, asked, screen = std::move(screen), handler = std::move(handler)](
            const platform::Value& code, const platform::Value& message,
            const platform::Value& data) {
            // The screen is locked before any member is read, since `this` may be gone once the
            // screen is. The lock also keeps the screen alive until the handler returns.
            auto standing = screen.lock();
            if (standing && asked == submissions_)
                handler(code, message, data);
        });
    return pending_;
}

}  // namespace core
