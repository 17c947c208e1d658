/*
 * Lays out a horizontal strip of named tabs with an underline that slides to the tapped one.
 * initWithFrame sets the strip up and then builds the tabs from nameArray_, so the names must be
 * stored first. A tap moves the selection from the old tab to the new, starts the underline's move
 * and tells the delegate. Tags tie this together: userSelectedChannelID_ takes the tag at the tap,
 * scrollViewSelectedChannelID_ when the move ends.
 */
#include "core/ui/widgets/TopScrollView.h"

#include <cstdio>
#include <string>

#include "platform/foundation/Console.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"

namespace core {

namespace {

constexpr double kUnderlineY = 32;

// How a view shows in a console line: its class, frame and tag.
std::string describeButton(const platform::Button& button) {
    platform::Rect f = button.frame();
    char text[160];
    std::snprintf(text, sizeof text, "<Button: frame = (%g %g; %g %g); tag = %d>", f.x(), f.y(),
                  f.width(), f.height(), button.tag());
    return text;
}

}  // namespace

TopScrollView::TopScrollView(const platform::Rect& frame) : platform::ScrollView(frame) {}

TopScrollView::~TopScrollView() = default;

std::shared_ptr<TopScrollView> TopScrollView::initWithFrame(const platform::Rect& frame,
                                                            std::vector<std::string> names) {
    // Shared-owned first, because the buttons' target is taken from weak_from_this. The strip is
    // its own scroll delegate, and as that link is weak it makes no cycle.
    auto strip = std::make_shared<TopScrollView>(frame);
    strip->setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(strip));
    strip->setBackgroundColor(platform::Color::whiteColor());
    strip->setPagingEnabled(false);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setAlwaysBounceHorizontal(true);
    strip->setDirectionalLockEnabled(true);
    std::size_t characters = 0;
    // Counts UTF-16 units, not bytes: a common Chinese character is 1, though it takes three bytes
    // in UTF-8, and an emoji outside the basic plane is 2.
    for (const auto& name : names)
        characters += platform::utf16Length(name);
    strip->nameArray_ = std::move(names);
    strip->setContentSize({contentWidthForCharacters(characters), frame.height()});
    strip->userSelectedChannelID_ = kNoChannel;
    strip->scrollViewSelectedChannelID_ = kNoChannel;
    strip->initWithNameButtons();
    return strip;
}

// Made by the constructor alone, so this strip has no tabs and none of the settings made in
// initWithFrame.
std::shared_ptr<TopScrollView> TopScrollView::shareInstance() {
    // Lives until the program exits.
    static auto* strip = new std::shared_ptr<TopScrollView>(
        std::make_shared<TopScrollView>(platform::Rect(0, 0, 320, 44)));
    return *strip;
}

double TopScrollView::contentWidthForCharacters(std::size_t characterCount) {
    // Nine characters give 5 + 25 * 9 = 230 points; none give 5.
    return 5 + 25 * static_cast<double>(characterCount);
}

void TopScrollView::initWithNameButtons() {
    // Runs from x -200 to 520, so it still shows when the strip is pulled past its left end.
    auto line = std::make_shared<platform::ImageView>(platform::Rect(-200, 34, 720, 1));
    line->setBackgroundColor(platform::Color::lightGray());
    addSubview(line);

    shadowImageView_ =
        std::make_shared<platform::ImageView>(platform::Rect(0, kUnderlineY, kTabWidth, 2));
    shadowImageView_->setImage(platform::Image::imageNamed("moveline.png"));
    addSubview(shadowImageView_);

    auto self = std::static_pointer_cast<TopScrollView>(weak_from_this().lock());
    for (std::size_t i = 0; i < nameArray_.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect(static_cast<double>(i) * kTabWidth, 0, kTabWidth, kTabHeight));
        button->setTag(kFirstTabTag + static_cast<int>(i));
        button->setTitle(nameArray_[i], platform::ControlState::Normal);
        button->titleLabel()->setFont(platform::Font::systemFontOfSize(16));
        button->titleLabel()->setTextAlignment(platform::TextAlignment::Center);
        button->setContentHorizontalAlignment(platform::ControlContentHorizontalAlignment::Center);
        button->setTitleColor(platform::Color::darkGray(), platform::ControlState::Normal);
        if (self)
            button->addTarget(self, &TopScrollView::selectNameButton,
                              platform::ControlEvents::TouchUpInside);
        // Shown selected while userSelectedChannelID_ stays kNoChannel, which is why the first tap
        // has to clear this tab by its own tag.
        if (i == 0)
            button->setSelected(true);
        addSubview(button);
    }
}

void TopScrollView::selectNameButton(platform::Button& button) {
    auto keep = weak_from_this().lock();  // the delegate may let the strip go
    // When the first tap is on the first tab, it is cleared here and selected again below, so the
    // underline's move runs for it too.
    if (!startClick_) {
        if (auto first = std::dynamic_pointer_cast<platform::Button>(viewWithTag(kFirstTabTag))) {
            first->setSelected(false);
            platform::console(describeButton(*first) + "," + std::to_string(first->tag()));
        }
        startClick_ = true;
    }
    if (button.tag() != userSelectedChannelID_) {
        if (auto last =
                std::dynamic_pointer_cast<platform::Control>(viewWithTag(userSelectedChannelID_)))
            last->setSelected(false);
        userSelectedChannelID_ = button.tag();
    }
    // A second tap on the selected tab skips the move but still reaches the delegate below.
    if (!button.isSelected()) {
        button.setSelected(true);
        std::weak_ptr<View> weak = keep;
        int tag = button.tag();
        platform::Rect target(button.frame().x(), kUnderlineY, kTabWidth, 3);
        auto underline = shadowImageView_;
        platform::View::animate(
            kMoveSeconds,
            [underline, target] {
                if (underline)
                    underline->setFrame(target);
            },
            [weak, tag](bool) {
                // The strip may have gone before the move ends, so the completion holds it weakly.
                if (auto strip = std::static_pointer_cast<TopScrollView>(weak.lock()))
                    strip->scrollViewSelectedChannelID_ = tag;
            });
    }
    if (auto delegate = delegate_.lock())
        delegate->didClick(userSelectedChannelID_ - kFirstTabTag);
}

}  // namespace core
