/*
 * Builds a post row in code and fills it from a Status. The constructor makes and places the
 * views, and fromLayout also connects the buttons and picture taps. setupCell sets texts and
 * pictures, then has setTFHeightWithImage arrange the parts, while layoutSubviews fits the
 * background and bottom row to the height the owner chose. The post remembered by setupCell is
 * what both buttons send out; picture taps go to the weakly held delegate.
 */
#include "microblog/sina/StatusCell.h"

#include <vector>

#include "microblog/sina/PostViews.h"
#include "microblog/sina/Status.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingPreparation.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

namespace microblog {

using platform::Rect;

namespace {

// The row's fixed layout (what a layout file would give).
constexpr double kMargin = 8;
// Leaves 2 points below the avatar, which spans 4 to 28.
constexpr double kTextTop = 30;
// The row's 320 less a margin of 8 on both sides.
constexpr double kTextWidth = 304;
// The quoted text starts 10 inside its box, so 304 - 10 = 294 ends at the box's right edge.
constexpr double kRepostTextWidth = 294;
// Distance from the row's lower edge up to the top of its labels: 120 - 26 = 94, the y they are
// first given in buildViews.
constexpr double kBottomRow = 26;

std::shared_ptr<platform::Button> makeButton(const Rect& frame, const char* title) {
    auto button = std::make_shared<platform::Button>(platform::ButtonType::RoundedRect, frame);
    button->setTitle(std::string(title), platform::ControlState::Normal);
    button->setTitleColor(platform::Color::darkGray(), platform::ControlState::Normal);
    return button;
}

}  // namespace

// Connecting the actions needs a shared pointer to the finished cell, which the constructor cannot
// supply. A cell made directly therefore has its views but reacts to no button or picture tap.
std::shared_ptr<StatusCell> StatusCell::fromLayout() {
    auto cell = std::make_shared<StatusCell>();
    cell->commentButton_->addTarget(cell, &StatusCell::sinacomment,
                                    platform::ControlEvents::TouchUpInside);
    cell->shareButton_->addTarget(cell, &StatusCell::sinashare,
                                  platform::ControlEvents::TouchUpInside);
    // A separate recognizer goes on each picture; both report to tapDetected, which tells them
    // apart by their view.
    for (const auto& picture : {cell->contentImage_, cell->retwitterContentImage_}) {
        auto tap = std::make_shared<platform::TapGestureRecognizer>();
        tap->addTarget(cell, &StatusCell::tapDetected);
        picture->addGestureRecognizer(tap);
    }
    return cell;
}

void StatusCell::prepareTexts(const std::vector<std::shared_ptr<Status>>& posts) {
    for (const auto& post : posts) {
        if (!post)
            continue;
        // The post is captured by value, so the shared pointer keeps it alive until the deferred
        // work runs. The row is filled through setupCell like a visible one, which gives its text
        // views the same strings.
        platform::DrawingPreparation::prepareLater([post] {
            auto row = std::make_shared<StatusCell>();
            // No avatar or picture is needed, as only the texts are being prepared.
            row->setupCell(post, nullptr, RowPicture{});
            return std::vector<std::shared_ptr<platform::View>>{row};
        });
    }
}

StatusCell::StatusCell() : DNBaseCell(platform::TableViewCellStyle::Default, kCellIdentifier) {
    buildViews();
}

StatusCell::~StatusCell() = default;

// The frames given here are starting values for a row 120 high. The background and bottom row are
// corrected in layoutSubviews, and the text, picture and quote views are handed to layoutPostViews
// for each post.
void StatusCell::buildViews() {
    setFrame({0, 0, kWidth, 120});
    const auto& content = contentView();
    bgImage_ = std::make_shared<platform::ImageView>(Rect{2, 0, kWidth - 4, 120});
    avatarImage_ = std::make_shared<platform::ImageView>(Rect{kMargin, 4, 24, 24});
    userNameLB_ = makePostLabel({38, 6, 170, 20}, 15, true, platform::Color::black());
    timeLB_ = makePostLabel({210, 6, 102, 20}, 12, false, platform::Color::gray());
    timeLB_->setTextAlignment(platform::TextAlignment::Right);
    contentTF_ = makePostText({kMargin, kTextTop, kTextWidth, 40}, 14);
    contentImage_ = makePostPicture({kMargin + 8, 70, 120, kPictureHeight});
    retwitterMainV_ = std::make_shared<platform::View>(Rect{kMargin, 70, kTextWidth, 60});
    retwitterBgImage_ = std::make_shared<platform::ImageView>(Rect{0, 0, kTextWidth, 60});
    // The box's background follows its parent's size, so resizing the quote box needs no extra
    // step for it.
    retwitterBgImage_->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                           platform::AutoresizingMask::FlexibleHeight);
    retwitterContentTF_ = makePostText({10, 0, kRepostTextWidth, 40}, 14);
    retwitterContentImage_ = makePostPicture({18, 40, 120, kPictureHeight});
    countLB_ = makePostLabel({150, 94, 60, 20}, 12, false, platform::Color::gray());
    fromLB_ = makePostLabel({kMargin + 4, 94, 190, 20}, 12, false, platform::Color::gray());
    commentButton_ = makeButton({212, 92, 48, 24}, "评论");
    shareButton_ = makeButton({264, 92, 48, 24}, "转发");

    // The background goes in first so that it lies behind the quoted text and picture; bgImage_
    // leads the list below for the same reason.
    retwitterMainV_->addSubview(retwitterBgImage_);
    retwitterMainV_->addSubview(retwitterContentTF_);
    retwitterMainV_->addSubview(retwitterContentImage_);
    const std::vector<std::shared_ptr<platform::View>> views{
        bgImage_,        avatarImage_, userNameLB_, timeLB_,        contentTF_,  contentImage_,
        retwitterMainV_, countLB_,     fromLB_,     commentButton_, shareButton_};
    for (const auto& view : views)
        content->addSubview(view);
}

void StatusCell::layoutSubviews() {
    DNBaseCell::layoutSubviews();
    // The background and the bottom row follow the height the owner gave the row.
    const Rect bounds = contentView()->bounds();
    // Inset by 2 on both sides: a 320 wide row gets a background 316 wide.
    bgImage_->setFrame({2, 0, bounds.size.width - 4, bounds.size.height});
    const double bottom = bounds.size.height - kBottomRow;
    // Only y changes. In a row 200 high the labels move to 174 and the buttons to 172. The buttons
    // need their own loop because a braced list must hold one pointer type.
    for (const auto& view : {fromLB_, countLB_}) {
        Rect frame = view->frame();
        frame.origin.y = bottom;
        view->setFrame(frame);
    }
    for (const auto& button : {commentButton_, shareButton_}) {
        Rect frame = button->frame();
        frame.origin.y = bottom - 2;
        button->setFrame(frame);
    }
}

void StatusCell::setupCell(const std::shared_ptr<Status>& status, const platform::ImagePtr& avatar,
                           const RowPicture& picture) {
    // Stored before the null check, so a null post also replaces the one remembered, while the
    // views keep what they showed.
    statusData_ = status;
    if (!status)
        return;
    contentTF_->setText(status->text);
    userNameLB_->setText(status->user ? status->user->screenName.value_or("") : "");
    avatarImage_->setImage(avatar);
    fromLB_->setText("来自:" + status->source);
    timeLB_->setText(status->timestamp());

    // With keep set, the image already in the view is left in place and picture.image is not used.
    const bool keepsPicture = picture.keep;
    if (const auto& repost = status->retweetedStatus) {
        retwitterMainV_->setHidden(false);
        const std::string author = repost->user ? repost->user->screenName.value_or("") : "";
        retwitterContentTF_->setText(author + ":" + repost->text);
        contentImage_->setHidden(true);
        if (!keepsPicture)
            retwitterContentImage_->setImage(picture.image);
        const bool repostPicture = !repost->thumbnailPic.empty();
        // Visibility follows the post's thumbnail address, not whether an image has been supplied
        // yet.
        retwitterContentImage_->setHidden(!repostPicture);
        // Comes after the texts are set, since the arrangement works from the text views
        // themselves. The row's own picture is reported as absent because a repost shows only the
        // quoted one.
        setTFHeightWithImage(false, repostPicture);
    } else {
        retwitterMainV_->setHidden(true);
        if (!keepsPicture)
            contentImage_->setImage(picture.image);
        const bool ownPicture = !status->thumbnailPic.empty();
        contentImage_->setHidden(!ownPicture);
        setTFHeightWithImage(ownPicture, false);
    }
}

double StatusCell::setTFHeightWithImage(bool haveImage, bool haveRetwitterImage) {
    layoutPostViews({*contentTF_, *contentImage_, *retwitterMainV_, *retwitterContentTF_,
                     *retwitterContentImage_},
                    haveImage, haveRetwitterImage, kPictureHeight, 15);
    // The artwork is made stretchable because row heights differ. If it cannot be loaded, the view
    // keeps the image it had.
    if (auto background = platform::Image::imageNamed("table_header_bg.png"))
        bgImage_->setImage(background->stretchableImageWithLeftCapWidth(10, 10));
    if (auto background = platform::Image::imageNamed("回复显示框.png"))
        retwitterBgImage_->setImage(background->stretchableImageWithLeftCapWidth(130, 7));
    // The height of the post's own text only, without the quote box or pictures.
    return contentTF_->contentSize().height;
}

void StatusCell::tapDetected(platform::GestureRecognizer& recognizer) {
    // The tapped view is compared with both pictures, and a tap from another view is ignored.
    const std::shared_ptr<platform::View> tapped = recognizer.view();
    std::shared_ptr<platform::ImageView> picture;
    if (tapped && tapped == contentImage_)
        picture = contentImage_;
    else if (tapped && tapped == retwitterContentImage_)
        picture = retwitterContentImage_;
    else
        return;
    // The delegate is held weakly, so it may be gone by now; the tap then has no effect.
    if (auto owner = delegate())
        owner->cellImageDidTaped(*this, picture->image());
}

void StatusCell::postWithStatus(const char* name) const {
    platform::Dictionary info;
    // The cast to the base class lets the post travel as a Value; the receiver shares the same
    // Status, not a copy.
    info.set("status", platform::Value(std::static_pointer_cast<platform::Object>(statusData_)));
    platform::NotificationCenter::defaultCenter().post(name, {}, std::move(info));
}

void StatusCell::sinacomment() {
    postWithStatus(kSinaCommentNotice);
}

void StatusCell::sinashare() {
    postWithStatus(kSinaShareNotice);
}

}  // namespace microblog
