/*
 * Lays out an account row at fixed positions and passes its button press to a weakly held
 * delegate. The constructor builds the views, but only fromLayout connects the button, so a cell
 * made directly reports no presses.
 */
#include "microblog/sina/DNFriendCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace microblog {

std::shared_ptr<DNFriendCell> DNFriendCell::fromLayout() {
    auto cell = std::make_shared<DNFriendCell>();
    // The target is registered with a shared pointer to the cell, which does not exist yet inside
    // the constructor.
    cell->invitationBtn_->addTarget(cell, &DNFriendCell::cellButtonClicked,
                                    platform::ControlEvents::TouchUpInside);
    return cell;
}

DNFriendCell::DNFriendCell() : DNBaseCell(platform::TableViewCellStyle::Default, kCellIdentifier) {
    setFrame({0, 0, 320, kHeight});
    cellBG_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 320, kHeight});
    headerView_ = std::make_shared<platform::ImageView>(platform::Rect{7, 7, 50, 50});
    // The views are centred in the 64-point row: the label has 22 points above and below its 20,
    // the avatar 7 around its 50, and the button 17 around its 30.
    nameLabel_ = std::make_shared<platform::Label>(platform::Rect{67, 22, 150, 20});
    nameLabel_->setFont(platform::Font::boldSystemFontOfSize(15));
    nameLabel_->setBackgroundColor(platform::Color::clear());
    invitationBtn_ = std::make_shared<platform::Button>(platform::ButtonType::RoundedRect,
                                                        platform::Rect{226, 17, 84, 30});
    invitationBtn_->setTitle(std::string("关注"), platform::ControlState::Normal);
    invitationBtn_->setTitleColor(platform::Color::darkGray(), platform::ControlState::Normal);
    // The background goes in first so that it lies beneath the other views.
    contentView()->addSubview(cellBG_);
    contentView()->addSubview(headerView_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(invitationBtn_);
}

DNFriendCell::~DNFriendCell() = default;

// Button title, delegate and index path survive a reset, so the owner must set them again for the
// new row.
void DNFriendCell::reset() {
    headerView_->setImage(nullptr);
    nameLabel_->setText("");
}

void DNFriendCell::cellButtonClicked() {
    // The locked pointer keeps the owner alive during the call; if the owner is gone the press is
    // dropped.
    if (auto owner = delegate())
        owner->dnCellDidClicked(*this);
}

}  // namespace microblog
