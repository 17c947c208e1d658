/*
 * Builds a comment row in code and forwards its reply button to the owner. The constructor makes
 * and places the views, fromLayout connects the button, and a press hands the owner the cell with
 * the index path last set on it. The owner therefore has to set that path for the row being shown.
 */
#include "microblog/sina/WRVCommentCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace microblog {

// The button is connected here because its target is a shared pointer to the cell, which does not
// exist yet inside the constructor. A cell made directly with make_shared has a button that calls
// nothing.
std::shared_ptr<WRVCommentCell> WRVCommentCell::fromLayout() {
    auto cell = std::make_shared<WRVCommentCell>();
    cell->replyBtn_->addTarget(cell, &WRVCommentCell::replyBtnClicked,
                               platform::ControlEvents::TouchUpInside);
    return cell;
}

WRVCommentCell::WRVCommentCell()
    : DNBaseCell(platform::TableViewCellStyle::Default, kCellIdentifier) {
    setFrame({0, 0, 320, kHeight});
    nameLB_ = std::make_shared<platform::Label>(platform::Rect{10, 4, 130, 20});
    nameLB_->setFont(platform::Font::boldSystemFontOfSize(14));
    timeLB_ = std::make_shared<platform::Label>(platform::Rect{140, 4, 124, 20});
    timeLB_->setFont(platform::Font::systemFontOfSize(12));
    timeLB_->setTextAlignment(platform::TextAlignment::Right);
    timeLB_->setTextColor(platform::Color::gray());
    // The owner wraps the text within 233 points and gives the label its height.
    contentLB_ = std::make_shared<platform::Label>(platform::Rect{10, 26, 233, 36});
    contentLB_->setFont(platform::Font::systemFontOfSize(14));
    contentLB_->setNumberOfLines(0);
    replyBtn_ = std::make_shared<platform::Button>(platform::ButtonType::RoundedRect,
                                                   platform::Rect{270, 2, 44, 22});
    replyBtn_->setTitle(std::string("回复"), platform::ControlState::Normal);
    replyBtn_->setTitleColor(platform::Color::darkGray(), platform::ControlState::Normal);
    for (const auto& label : {nameLB_, timeLB_, contentLB_})
        label->setBackgroundColor(platform::Color::clear());
    contentView()->addSubview(nameLB_);
    contentView()->addSubview(timeLB_);
    contentView()->addSubview(contentLB_);
    contentView()->addSubview(replyBtn_);
}

WRVCommentCell::~WRVCommentCell() = default;

void WRVCommentCell::replyBtnClicked() {
    // The local shared pointer keeps the owner alive during the call; when the owner is gone, the
    // press does nothing.
    if (auto owner = delegate())
        owner->commentCellDidSelect(*this, cellIndexPath_);
}

}  // namespace microblog
