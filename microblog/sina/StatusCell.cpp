#include "microblog/sina/StatusCell.h"

#include <vector>

#include "microblog/sina/Status.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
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
constexpr double kTextTop = 30;
constexpr double kTextWidth = 304;
constexpr double kRepostTextWidth = 294;
constexpr double kBottomRow = 26;

std::shared_ptr<platform::Label> makeLabel(const Rect& frame, double fontSize, bool bold,
                                           platform::Color color) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(bold ? platform::Font::boldSystemFontOfSize(fontSize)
                        : platform::Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

std::shared_ptr<platform::TextView> makeText(const Rect& frame) {
    auto text = std::make_shared<platform::TextView>(frame);
    text->setEditable(false);
    text->setScrollEnabled(false);
    text->setUserInteractionEnabled(false);
    text->setFont(platform::Font::systemFontOfSize(14));
    text->setBackgroundColor(platform::Color::clear());
    return text;
}

std::shared_ptr<platform::ImageView> makePicture(const Rect& frame) {
    auto picture = std::make_shared<platform::ImageView>(frame);
    picture->setContentMode(platform::ContentMode::ScaleAspectFit);
    picture->setUserInteractionEnabled(true);
    return picture;
}

std::shared_ptr<platform::Button> makeButton(const Rect& frame, const char* title) {
    auto button = std::make_shared<platform::Button>(platform::ButtonType::RoundedRect, frame);
    button->setTitle(std::string(title), platform::ControlState::Normal);
    button->setTitleColor(platform::Color::darkGray(), platform::ControlState::Normal);
    return button;
}

// The picture entry's image, labelled with the address it came from. Nothing for no entry.
platform::ImagePtr pictureOf(const platform::Value* data, const std::string& address) {
    if (!data || !data->isBytes())
        return nullptr;
    platform::ImagePtr image = platform::Image::imageWithData(data->bytes());
    return image ? image->withSourceName(address) : nullptr;
}

}  // namespace

std::shared_ptr<StatusCell> StatusCell::fromLayout() {
    auto cell = std::make_shared<StatusCell>();
    cell->commentButton_->addTarget(cell, &StatusCell::sinacomment,
                                    platform::ControlEvents::TouchUpInside);
    cell->shareButton_->addTarget(cell, &StatusCell::sinashare,
                                  platform::ControlEvents::TouchUpInside);
    for (const auto& picture : {cell->contentImage_, cell->retwitterContentImage_}) {
        auto tap = std::make_shared<platform::TapGestureRecognizer>();
        tap->addTarget(cell, &StatusCell::tapDetected);
        picture->addGestureRecognizer(tap);
    }
    return cell;
}

StatusCell::StatusCell() : DNBaseCell(platform::TableViewCellStyle::Default, kCellIdentifier) {
    buildViews();
}

StatusCell::~StatusCell() = default;

void StatusCell::buildViews() {
    setFrame({0, 0, kWidth, 120});
    const auto& content = contentView();
    bgImage_ = std::make_shared<platform::ImageView>(Rect{2, 0, kWidth - 4, 120});
    avatarImage_ = std::make_shared<platform::ImageView>(Rect{kMargin, 4, 24, 24});
    userNameLB_ = makeLabel({38, 6, 170, 20}, 15, true, platform::Color::black());
    timeLB_ = makeLabel({210, 6, 102, 20}, 12, false, platform::Color::gray());
    timeLB_->setTextAlignment(platform::TextAlignment::Right);
    contentTF_ = makeText({kMargin, kTextTop, kTextWidth, 40});
    contentImage_ = makePicture({kMargin + 8, 70, 120, kPictureHeight});
    retwitterMainV_ = std::make_shared<platform::View>(Rect{kMargin, 70, kTextWidth, 60});
    retwitterBgImage_ = std::make_shared<platform::ImageView>(Rect{0, 0, kTextWidth, 60});
    retwitterBgImage_->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                           platform::AutoresizingMask::FlexibleHeight);
    retwitterContentTF_ = makeText({10, 0, kRepostTextWidth, 40});
    retwitterContentImage_ = makePicture({18, 40, 120, kPictureHeight});
    countLB_ = makeLabel({150, 94, 60, 20}, 12, false, platform::Color::gray());
    fromLB_ = makeLabel({kMargin + 4, 94, 190, 20}, 12, false, platform::Color::gray());
    commentButton_ = makeButton({212, 92, 48, 24}, "评论");
    shareButton_ = makeButton({264, 92, 48, 24}, "转发");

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
    bgImage_->setFrame({2, 0, bounds.size.width - 4, bounds.size.height});
    const double bottom = bounds.size.height - kBottomRow;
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
                           const platform::Value* contentImageData) {
    statusData_ = status;
    if (!status)
        return;
    contentTF_->setText(status->text);
    userNameLB_->setText(status->user ? status->user->screenName.value_or("") : "");
    avatarImage_->setImage(avatar);
    fromLB_->setText("来自:" + status->source);
    timeLB_->setText(status->timestamp());

    const bool keepsPicture = contentImageData && contentImageData->isNull();
    if (const auto& repost = status->retweetedStatus) {
        retwitterMainV_->setHidden(false);
        const std::string author = repost->user ? repost->user->screenName.value_or("") : "";
        retwitterContentTF_->setText(author + ":" + repost->text);
        contentImage_->setHidden(true);
        if (!keepsPicture)
            retwitterContentImage_->setImage(pictureOf(contentImageData, repost->thumbnailPic));
        const bool repostPicture = !repost->thumbnailPic.empty();
        retwitterContentImage_->setHidden(!repostPicture);
        setTFHeightWithImage(false, repostPicture);
    } else {
        retwitterMainV_->setHidden(true);
        if (!keepsPicture)
            contentImage_->setImage(pictureOf(contentImageData, status->thumbnailPic));
        const bool picture = !status->thumbnailPic.empty();
        contentImage_->setHidden(!picture);
        setTFHeightWithImage(picture, false);
    }
}

double StatusCell::setTFHeightWithImage(bool haveImage, bool haveRetwitterImage) {
    contentTF_->layoutIfNeeded();
    retwitterContentTF_->layoutIfNeeded();

    Rect text = contentTF_->frame();
    text.size = contentTF_->contentSize();
    contentTF_->setFrame(text);

    Rect repostText = retwitterContentTF_->frame();
    repostText.origin = {10, 0};
    repostText.size = retwitterContentTF_->contentSize();
    retwitterContentTF_->setFrame(repostText);

    Rect box = retwitterMainV_->frame();
    box.origin.y = text.origin.y + text.size.height + (haveImage ? kPictureHeight : 0);
    box.size.height = repostText.size.height + 15 + (haveRetwitterImage ? kPictureHeight : 0);
    retwitterMainV_->setFrame(box);

    Rect repostPicture = retwitterContentImage_->frame();
    repostPicture.origin.y = repostText.size.height;
    repostPicture.size.height = kPictureHeight;
    retwitterContentImage_->setFrame(repostPicture);

    Rect picture = contentImage_->frame();
    picture.origin.y = text.origin.y + text.size.height - 5;
    picture.size.height = kPictureHeight;
    contentImage_->setFrame(picture);

    if (auto background = platform::Image::imageNamed("table_header_bg.png"))
        bgImage_->setImage(background->stretchableImageWithLeftCapWidth(10, 10));
    if (auto background = platform::Image::imageNamed("回复显示框.png"))
        retwitterBgImage_->setImage(background->stretchableImageWithLeftCapWidth(130, 7));
    return contentTF_->contentSize().height;
}

void StatusCell::tapDetected(platform::GestureRecognizer& recognizer) {
    const std::shared_ptr<platform::View> tapped = recognizer.view();
    std::shared_ptr<platform::ImageView> picture;
    if (tapped && tapped == contentImage_)
        picture = contentImage_;
    else if (tapped && tapped == retwitterContentImage_)
        picture = retwitterContentImage_;
    else
        return;
    if (auto owner = delegate())
        owner->cellImageDidTaped(*this, picture->image());
}

void StatusCell::postWithStatus(const char* name) const {
    platform::Dictionary info;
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
