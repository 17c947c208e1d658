/*
 * Builds a timeline row in code, fills it from a tweet dictionary and acts on its two buttons.
 * fromLayout creates the views and wires the buttons once; setupTCCell then sets texts, pictures
 * and frames, and can run again on a reused cell because it hides what the new tweet lacks. The
 * picture reader has to be set before setupTCCell, or the remote pictures stay empty. share passes
 * the row's content to the engine together with postStart, createSuccess and createFail as
 * callbacks, while comment posts the id that setupTCCell stored.
 */
#include "microblog/tencent/WeiboCell.h"

#include <vector>

#include "core/ui/kit/AlertMessage.h"
#include "core/ui/widgets/SynchronousPictureReader.h"
#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboEngine.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingPreparation.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace microblog {

using platform::Rect;

namespace {

std::shared_ptr<platform::Label> wrappingLabel(double fontSize) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(fontSize));
    label->setBackgroundColor(platform::Color::clear());
    // Zero lines means no limit. Font size and word wrapping have to agree with
    // tweet::heightForString, which measures the frames these labels get.
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::LineBreakMode::WordWrap);
    return label;
}

std::shared_ptr<platform::Button> cellButton(const char* title, const Rect& frame) {
    auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom, frame);
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(platform::Color::rgba(107 / 255.0, 60 / 255.0, 17 / 255.0),
                          platform::ControlState::Normal);
    return button;
}

}  // namespace

WeiboCell::WeiboCell() : TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {}

std::shared_ptr<WeiboCell> WeiboCell::fromLayout() {
    auto cell = std::make_shared<WeiboCell>();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    platform::View& box = *cell->contentView();
    cell->userImageV = std::make_shared<platform::ImageView>(Rect{8, 8, 40, 40});
    cell->username = std::make_shared<platform::Label>(Rect{55, 14, 150, 31});
    cell->username->setFont(platform::Font::boldSystemFontOfSize(17));
    cell->username->setTextColor(platform::Color::rgba(107 / 255.0, 60 / 255.0, 17 / 255.0));
    cell->username->setBackgroundColor(platform::Color::clear());
    cell->shareBtn = cellButton(kShareTitle, Rect{214, 14, 48, 28});
    cell->commentBtn = cellButton(kCommentTitle, Rect{264, 14, 48, 28});
    cell->content = wrappingLabel(16);
    cell->commentImage = std::make_shared<platform::ImageView>();
    cell->scoureBgView = std::make_shared<platform::View>();
    cell->scoureBg = std::make_shared<platform::ImageView>();
    cell->scourecontent = wrappingLabel(16);
    cell->scoureImage = std::make_shared<platform::ImageView>();
    cell->from = std::make_shared<platform::Label>();
    cell->timelab = std::make_shared<platform::Label>();
    for (auto* label : {cell->from.get(), cell->timelab.get()}) {
        label->setFont(platform::Font::systemFontOfSize(12));
        label->setTextColor(platform::Color::white(0.5));
        label->setBackgroundColor(platform::Color::clear());
    }
    cell->scoureBgView->addSubview(cell->scoureBg);
    cell->scoureBgView->addSubview(cell->scourecontent);
    cell->scoureBgView->addSubview(cell->scoureImage);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->userImageV, cell->username, cell->shareBtn, cell->commentBtn, cell->content,
             cell->commentImage, cell->scoureBgView, cell->from, cell->timelab})
        box.addSubview(view);
    // The cell owns its buttons and they own these actions, so a strong pointer here would form a
    // cycle and keep the cell alive for good.
    std::weak_ptr<platform::View> weak = cell;
    auto self = [weak] { return std::static_pointer_cast<WeiboCell>(weak.lock()); };
    cell->shareBtn->addAction(
        [self](platform::Control&) {
            if (auto c = self())
                c->share();
        },
        platform::ControlEvents::TouchUpInside);
    cell->commentBtn->addAction(
        [self](platform::Control&) {
            if (auto c = self())
                c->comment();
        },
        platform::ControlEvents::TouchUpInside);
    return cell;
}

void WeiboCell::prepareTexts(const platform::List& tweets) {
    for (const platform::Value& tweet : tweets) {
        if (!tweet.isDictionary())
            continue;
        // The tweet is captured by value because the work runs later, when the caller's list may
        // have been replaced. The row gets no picture reader, so picture() returns null and
        // setupTCCell reads no remote pictures.
        platform::DrawingPreparation::prepareLater([tweet] {
            auto row = fromLayout();
            row->setupTCCell(tweet.dictionary());
            return std::vector<std::shared_ptr<platform::View>>{row};
        });
    }
}

void WeiboCell::setOnPictureTapped(std::function<void(WeiboCell&, platform::ImagePtr)> handler) {
    onPictureTapped_ = std::move(handler);
    std::weak_ptr<platform::View> weak = weak_from_this();
    for (const auto& view : {commentImage, scoureImage}) {
        // The table's owner sets the handler each time it serves a cell, so a picture that already
        // has its button is skipped and a reused cell does not gain a second one. The existing
        // button still calls the newest handler, because onPictureTapped_ is looked up at the tap.
        if (!view->subviews().empty())
            continue;
        view->setUserInteractionEnabled(true);
        // The button covers the whole picture: 70 by 80 is the size setupTCCell gives both picture
        // views, and the two must change together.
        auto button = std::make_shared<platform::Button>(Rect{0, 0, 70, 80});
        // The button becomes a subview of this picture view, so it holds the view weakly to avoid
        // a cycle.
        std::weak_ptr<platform::ImageView> shown = view;
        button->addAction(
            [weak, shown](platform::Control&) {
                auto self = std::static_pointer_cast<WeiboCell>(weak.lock());
                auto image = shown.lock();
                if (self && image && self->onPictureTapped_)
                    self->onPictureTapped_(*self, image->image());
            },
            platform::ControlEvents::TouchUpInside);
        view->addSubview(button);
    }
}

platform::ImagePtr WeiboCell::picture(const std::string& url) {
    return reader_ ? reader_->read(url) : nullptr;
}

double WeiboCell::heightForString(const std::string& text, double fontSize, double width) {
    return tweet::heightForString(text, fontSize, width);
}

std::string WeiboCell::timestamp(std::int64_t seconds) {
    auto now = static_cast<std::int64_t>(platform::Date::now().timeIntervalSince1970());
    return tweet::relativeTime(seconds, now);
}

void WeiboCell::setupTCCell(const platform::Dictionary& item) {
    idString = tweet::text(item, "id");
    username->setText(tweet::text(item, "nick"));
    std::string head = tweet::text(item, "head");
    userImageV->setImage(head.empty() ? nullptr : picture(head + "/120"));

    std::string text = tweet::text(item, "text");
    content->setText(text);
    double t = heightForString(text, 16, 302);
    content->setFrame({8, 48, 302, t + 10});
    // y is the bottom of what has been placed so far, here 48 + (t + 10). With t = 40 it is 98; a
    // picture then sits at 106 and moves y to 186, and without a relay the bottom labels go to
    // 194.
    double y = 58 + t;

    from->setText("来自:" + tweet::text(item, "from"));
    timelab->setText(timestamp(tweet::timestamp(item)));

    if (auto first = tweet::firstPicture(item)) {
        commentImage->setImage(picture(*first + "/160"));
        commentImage->setFrame({125, y + 8, 70, 80});
        commentImage->setHidden(false);
        y += 88;
    } else {
        // A reused cell may still hold the previous tweet's picture, so it is cleared as well as
        // hidden.
        commentImage->setImage(nullptr);
        commentImage->setHidden(true);
    }

    if (const platform::Dictionary* relayed = tweet::source(item)) {
        std::string relay = tweet::relayText(*relayed);
        double s = heightForString(relay, 16, 288);
        scourecontent->setText(relay);
        scourecontent->setFrame({7, 10, 288, s + 10});
        // b is the height of the quote box. The text ends at 10 + (s + 10), and 5 more gives s +
        // 25. With a picture, which ends at s + 108, 10 more gives s + 118. For s = 40 the box is
        // 65 or 158 high.
        double b = s + 25;
        if (auto first = tweet::firstPicture(*relayed)) {
            scoureImage->setImage(picture(*first + "/120"));
            scoureImage->setFrame({125, s + 28, 70, 80});
            scoureImage->setHidden(false);
            b = s + 118;
        } else {
            scoureImage->setImage(nullptr);
            scoureImage->setHidden(true);
        }
        scoureBg->setImage(platform::Image::imageNamed("回复显示框.png"));
        scoureBg->setFrame({0, 0, 302, b});
        // The rectangle is in fractions of the image. Only that inner part stretches, so the
        // frame's borders and corners keep their shape while b varies.
        scoureBg->setContentStretch({0.1977, 0.5789, 0.5703, 0.0526});
        scoureBgView->setFrame({8, y + 5, 302, b});
        scoureBgView->setHidden(false);
        y += 5 + b;
    } else {
        // Hiding the box hides its text, picture and background too, so their old contents can
        // stay until the next relay overwrites them.
        scoureBgView->setHidden(true);
    }

    from->setFrame({8, y + 8, 130, 21});
    timelab->setFrame({183, y + 8, 130, 21});
}

void WeiboCell::share() {
    auto engine = weiboEngine();
    if (!engine)
        return;
    // The logo is used both when the tweet has no picture and when reading its picture gave none.
    platform::ImagePtr shown = commentImage->isHidden() ? nullptr : commentImage->image();
    if (!shown)
        shown = platform::Image::imageNamed("logo.png");
    // The cell may show another tweet by the time an answer comes. That does no harm, because the
    // callbacks use only their arguments and not the row's fields.
    auto self = std::static_pointer_cast<WeiboCell>(shared_from_this());
    engine->UIPostTweetWithContent(content->text(), shown, self, &WeiboCell::postStart,
                                   &WeiboCell::createSuccess, &WeiboCell::createFail);
}

void WeiboCell::comment() {
    platform::NotificationCenter::defaultCenter().post(kCommentWeibo, {},
                                                       platform::Dictionary{{"id", idString}});
}

void WeiboCell::postStart() {
    platform::console("post start");
}

void WeiboCell::createSuccess(const platform::Dictionary& answer) {
    platform::console("post answer " + platform::Value(answer).description());
    const platform::Value* ret = answer.find("ret");
    // Only an integer 0 counts as sent. A missing "ret", or one that is a text, is reported as a
    // failure.
    bool sent = ret && ret->isInteger() && ret->longLongValue() == 0;
    showAlertMessage(sent ? kSent : kNotSent);
}

void WeiboCell::createFail(const platform::TCWBError& error) {
    platform::console("error is " + error.domain + " " + std::to_string(error.code));
    showAlertMessage(kNotSent);
}

void WeiboCell::showAlertMessage(const std::string& text) {
    core::showAlertMessage(text);
}

}  // namespace microblog
