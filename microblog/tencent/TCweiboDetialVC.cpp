/*
 * Shows one tweet as a hand-laid table header and the answers to it as rows. detialdict_ must be
 * set before the view loads, since createTableHeader reads it once from viewDidLoad. The first
 * page of records is requested on appearance and later pages by getMoreDataMethod; both go through
 * getComments and end in successCallBack, which appends to commentArray_. hadGoneNext_ keeps a
 * second pull from asking while a page is still on its way. Taps on the tweet's picture or the
 * relayed one go through showBigImage to viewer_.
 */
#include "microblog/tencent/TCweiboDetialVC.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/widgets/SynchronousPictureReader.h"
#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboEngine.h"
#include "platform/foundation/Console.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace microblog {

using platform::Rect;

namespace {

// Shared by the header and the rows. Wrapping labels get a limit of 1000 lines, so in practice the
// frame, sized by the caller from the measured text, decides how much shows.
std::shared_ptr<platform::Label> blackLabel(const Rect& frame, const platform::Font& font,
                                            bool wraps) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setBackgroundColor(platform::Color::clear());
    label->setTextAlignment(platform::TextAlignment::Left);
    label->setFont(font);
    label->setTextColor(platform::Color::black());
    if (wraps) {
        label->setLineBreakMode(platform::LineBreakMode::WordWrap);
        label->setNumberOfLines(1000);
    }
    return label;
}

}  // namespace

TCweiboDetialVC::TCweiboDetialVC() : pictures_(std::make_shared<core::SynchronousPictureReader>()) {
    pullup = false;
}

void TCweiboDetialVC::viewDidLoad() {
    NewPullUpDownVC::viewDidLoad();
    createTableHeader();
}

void TCweiboDetialVC::viewWillAppear(bool animated) {
    NewPullUpDownVC::viewWillAppear(animated);
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    core::showPushedTitleBar(*this, kTitle, core::PushedTitleBarStyle::stretched(23));
    view()->setBackgroundColor(platform::Color::whiteColor());
    // Coming back to a filled screen must not append the first page again. A tweet that has no
    // records yet is asked about anew at each appearance.
    if (commentArray_.empty())
        getComments("0", "0", 0);
}

// Stacks the header from top to bottom, with y holding the lower edge of what is placed so far.
// For example, a text 40 high ends at y = 98; a picture then takes 106 to 186; a relay text 20
// high without a picture makes a box 45 high from 191 to 236; the header becomes 246 high. Parts
// that are absent add nothing to y.
void TCweiboDetialVC::createTableHeader() {
    auto table = myTableView();
    if (!table)
        return;
    platform::console("tweet " + tweet::text(detialdict_, "id"));
    auto header = std::make_shared<platform::View>(Rect{0, 0, 320, 0});
    auto author = blackLabel({55, 14, 162, 31}, platform::Font::boldSystemFontOfSize(17), false);
    author->setTextColor(platform::Color::rgba(107 / 255.0, 60 / 255.0, 17 / 255.0));
    author->setText(tweet::text(detialdict_, "nick"));
    header->addSubview(author);
    auto avatar = std::make_shared<platform::ImageView>(Rect{8, 8, 40, 40});
    if (std::string head = tweet::text(detialdict_, "head"); !head.empty())
        avatar->setImage(pictures_->read(head + "/120"));
    header->addSubview(avatar);

    std::string text = tweet::text(detialdict_, "text");
    // Measured with the same font size and width as the label below; if one changes, the other
    // must too, or the text is cut or leaves a gap.
    double t = tweet::heightForString(text, 16, 302);
    auto body = blackLabel({8, 48, 302, t + 10}, platform::Font::systemFontOfSize(16), true);
    body->setText(text);
    header->addSubview(body);
    double y = 58 + t;

    // The header holds the buttons and the buttons hold their actions, so a strong pointer here
    // would keep the screen alive through its own view. If the screen is gone, lock() gives null
    // and the tap does nothing.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    auto pictureButton = [weak](platform::ImageView& view, int tag) {
        // Touches must be enabled on the picture view, or the button laid over it would not
        // receive them.
        view.setUserInteractionEnabled(true);
        auto button = std::make_shared<platform::Button>(Rect{0, 0, 70, 80});
        button->setTag(tag);
        button->addAction(
            [weak, tag](platform::Control&) {
                if (auto self = std::static_pointer_cast<TCweiboDetialVC>(weak.lock()))
                    self->showBigImage(tag);
            },
            platform::ControlEvents::TouchUpInside);
        view.addSubview(button);
    };

    commentImage_ = std::make_shared<platform::ImageView>(Rect{125, y + 8, 70, 80});
    pictureButton(*commentImage_, 1);
    header->addSubview(commentImage_);
    if (auto first = tweet::firstPicture(detialdict_)) {
        commentImage_->setImage(pictures_->read(*first + "/160"));
        // 8 points of gap plus the picture's 80. Without a picture y stays, and the next block
        // moves up.
        y += 88;
    } else {
        commentImage_->setHidden(true);
    }

    scoureImage_ = std::make_shared<platform::ImageView>();
    pictureButton(*scoureImage_, 2);
    if (const platform::Dictionary* relayed = tweet::source(detialdict_)) {
        std::string relay = tweet::relayText(*relayed);
        double s = tweet::heightForString(relay, 16, 288);
        // Without a picture the box ends 5 below the label, which starts at 10 and is s + 10 high.
        // With one, the picture runs from s + 28 to s + 108 and 10 more are left under it, giving
        // s + 118. For s = 20 that is 45 or 138.
        double b = s + 25;
        if (auto first = tweet::firstPicture(*relayed)) {
            scoureImage_->setImage(pictures_->read(*first + "/120"));
            scoureImage_->setFrame({125, s + 28, 70, 80});
            b = s + 118;
        } else {
            scoureImage_->setHidden(true);
        }
        auto box = std::make_shared<platform::View>(Rect{8, y + 5, 302, b});
        auto background = std::make_shared<platform::ImageView>(Rect{0, 0, 302, b});
        background->setImage(platform::Image::imageNamed("回复显示框.png"));
        background->setContentStretch({0.1977, 0.5789, 0.5703, 0.0526});
        auto label = blackLabel({7, 10, 288, s + 10}, platform::Font::systemFontOfSize(16), true);
        label->setText(relay);
        // Added first so that the text and the picture are drawn over it.
        box->addSubview(background);
        box->addSubview(label);
        box->addSubview(scoureImage_);
        header->addSubview(box);
        y += 5 + b;
    } else {
        scoureImage_->setHidden(true);
    }
    // The header was made with height 0; its real height is known only now and is set before the
    // table takes it.
    header->setFrame({0, 0, 320, y + 10});
    table->setTableHeaderView(header);
}

// The first page is asked for with "0", "0" and 0; a following page passes the id and timestamp of
// the last record held, with 1 as the flag.
void TCweiboDetialVC::getComments(const std::string& lastId, const std::string& pageTime,
                                  int pageFlag) {
    auto engine = weiboEngine();
    if (!engine)
        return;
    platform::TCWBReListQuery query;
    query.flag = 1;
    query.rootId = tweet::text(detialdict_, "id");
    query.pageFlag = pageFlag;
    query.pageTime = pageTime;
    query.reqNum = kPageSize;
    query.twitterId = lastId;
    auto self = std::static_pointer_cast<TCweiboDetialVC>(shared_from_this());
    engine->getReList(query, platform::TCWBCallbacks::of(self, &TCweiboDetialVC::successCallBack,
                                                         &TCweiboDetialVC::failureCallBack));
}

void TCweiboDetialVC::successCallBack(const platform::Dictionary& answer) {
    platform::console("relays and comments answer with " + std::to_string(answer.size()) +
                      " fields");
    // Both first and later pages are added at the end, so the back of the array stays the record
    // from which the next page continues.
    for (platform::Value& record : tweet::infoList(answer))
        commentArray_.push_back(std::move(record));
    if (auto table = myTableView())
        table->reloadData();
    // Cleared only after the records are in, so the next pull starts from the new last one. An
    // empty page leaves that record unchanged, and the next pull repeats the same request.
    hadGoneNext_ = false;
}

void TCweiboDetialVC::failureCallBack(const platform::TCWBError& error) {
    platform::console("error: " + error.domain + " " + std::to_string(error.code));
    // The next pull may ask again.
    hadGoneNext_ = false;
}

void TCweiboDetialVC::getMoreDataMethod() {
    // Without records there is nothing to continue from; the first page is left to viewWillAppear.
    if (hadGoneNext_ || commentArray_.empty())
        return;
    hadGoneNext_ = true;
    setDefaultStyle();
    if (auto table = myTableView())
        table->reloadData();
    const platform::Dictionary& last = commentArray_.back().dictionary();
    // The id and time are copied out as strings, so the request does not depend on the reference
    // into commentArray_, which growth of the array would invalidate.
    std::string id = tweet::text(last, "id");
    std::string time = std::to_string(tweet::timestamp(last));
    platform::console(id + "," + time);
    getComments(id, time, 1);
}

void TCweiboDetialVC::showBigImage(int tag) {
    const platform::Dictionary* owner = &detialdict_;
    platform::ImagePtr shown;
    if (tag == 1) {
        shown = commentImage_ ? commentImage_->image() : nullptr;
    } else {
        // Null when the tweet relays nothing; the check of owner below then ends the call without
        // opening the viewer.
        owner = tweet::source(detialdict_);
        shown = scoureImage_ ? scoureImage_->image() : nullptr;
        platform::console("viewer for the relayed picture");
    }
    auto first = owner ? tweet::firstPicture(*owner) : std::nullopt;
    if (!first)
        return;
    viewer_.open(shown, *first + "/460",
                 std::static_pointer_cast<TCweiboDetialVC>(shared_from_this()));
}

void TCweiboDetialVC::browserDidGetOriginImage(const platform::Dictionary& answer) {
    viewer_.originImage(answer);
}

int TCweiboDetialVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(commentArray_.size());
}

std::shared_ptr<platform::TableViewCell> TCweiboDetialVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("cell");
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         "cell");
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        auto author = blackLabel({55, 8, 162, 18}, platform::Font::boldSystemFontOfSize(14), false);
        // Tags 1 to 3 are how the filling code below finds the three views again in a reused cell.
        author->setTag(1);
        auto avatar = std::make_shared<platform::ImageView>(Rect{8, 8, 30, 30});
        avatar->setTag(2);
        auto text = blackLabel({55, 42, 250, 13}, platform::Font::systemFontOfSize(13), true);
        text->setTag(3);
        cell->contentView()->addSubview(author);
        cell->contentView()->addSubview(avatar);
        cell->contentView()->addSubview(text);
    }
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(commentArray_.size()))
        return cell;
    const platform::Dictionary& record =
        commentArray_[static_cast<size_t>(indexPath.row)].dictionary();
    auto& box = *cell->contentView();
    if (auto author = std::dynamic_pointer_cast<platform::Label>(box.viewWithTag(1)))
        author->setText(tweet::text(record, "nick"));
    if (auto avatar = std::dynamic_pointer_cast<platform::ImageView>(box.viewWithTag(2))) {
        std::string head = tweet::text(record, "head");
        // Null is set on purpose: a reused cell would otherwise keep the avatar of the row it
        // showed before.
        avatar->setImage(head.empty() ? nullptr : pictures_->read(head + "/120"));
    }
    if (auto text = std::dynamic_pointer_cast<platform::Label>(box.viewWithTag(3))) {
        std::string body = tweet::text(record, "text");
        text->setText(body);
        Rect frame = text->frame();
        // Only the height changes. It is set for each row because a reused label still has the
        // height of its former text.
        frame.size.height = tweet::heightForString(body, 13, 250);
        text->setFrame(frame);
    }
    return cell;
}

double TCweiboDetialVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                         const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(commentArray_.size()))
        return 1;
    // Rows grow with their text: 42 points above it, 8 under it, at least the usual 63.
    const platform::Dictionary& record =
        commentArray_[static_cast<size_t>(indexPath.row)].dictionary();
    // Font size 13 and width 250 must match the cell's text label. A text 13 high gives exactly
    // 63; one 39 high gives 89.
    return std::max(kRecordRowHeight,
                    50 + tweet::heightForString(tweet::text(record, "text"), 13, 250));
}

}  // namespace microblog
