/*
 * Switches one content area between an album grid and a video list. A switch runs
 * clearContentArea, raises that tab's counter of answers due and sends the request; the answer
 * handler lowers the counter, compares movieIf_ with its own tab and only then builds the content.
 * Albums live in the base controller's rows, which the grid reads by index, while videos live
 * inside the list widget. Both lead to a pushed screen, found by button tag for an album and by
 * row for a video.
 */
#include "features/impression/QKnewImpressionViewController.h"

#include "core/models/QKalbumModel.h"
#include "core/models/QKnewImpressionModel.h"
#include "core/net/CurrentSettings.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/SearchBarButton.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/TopScrollView.h"
#include "core/ui/widgets/UrlImageButton.h"
#include "core/ui/widgets/listTitleDisplayTb.h"
#include "features/impression/QKplayMovieViewController.h"
#include "features/impression/albumViewController.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace features {

using platform::Color;
using platform::Rect;

// The counter starts at 1 because requestFirstPage fetches the first page outside the paging; the
// first pull then asks for 1 x 10 = 10.
core::ListPaging QKnewImpressionViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::Offset, 1,
                                core::ListPaging::Advance::WithRows);
}

// The 140-point row fits the 130-point album frame placed at y 5, with 5 points left below it.
core::ListLook QKnewImpressionViewController::look() {
    return core::ListLook::of(kGridRowHeight, platform::TableViewCellSeparatorStyle::None);
}

std::string QKnewImpressionViewController::playlistAddress(const std::string& videoBaseUrl,
                                                           const std::string& dept) {
    std::string segment = platform::escapePathSegment(dept);
    if (segment == "." || segment == "..")
        segment = segment == "." ? "%2E" : "%2E%2E";  // never a step up the path
    // The fixed part begins with its own slash, so trailing ones are cut from the base: with or
    // without them, dept "7" gives the same address, ending in
    // /player/getM3U8/vid/7/type/mp4/v.m3u8.
    std::string base = videoBaseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/player/getM3U8/vid/" + segment + "/type/mp4/v.m3u8";
}

QKnewImpressionViewController::QKnewImpressionViewController()
    : DistrictListViewController(pagingConvention(), look()) {}

// Works only once a shared_ptr owns the controller, so it must not be called from the constructor.
// The class is final, which makes the static cast exact.
std::shared_ptr<QKnewImpressionViewController> QKnewImpressionViewController::self() {
    return std::static_pointer_cast<QKnewImpressionViewController>(shared_from_this());
}

std::string QKnewImpressionViewController::nextPageListAddress() const {
    return core::QKalbumModel::address();
}

// --- title bar ------------------------------------------------------------------------------

void QKnewImpressionViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "新区印象");
    titleLabel_->setHighlighted(true);

    // Runs at each appearance, so titleLabel_ and searchButton_ refer to the controls made last;
    // don't hold on to earlier ones.
    searchButton_ =
        core::showSearchBarButton(self(), &QKnewImpressionViewController::goTodetailPage);
}

void QKnewImpressionViewController::goTodetailPage(platform::Button&) {
    QKsearchNewsViewController::pushNewForm(*this);
}

void QKnewImpressionViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// --- building -------------------------------------------------------------------------------

void QKnewImpressionViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(Color::whiteColor());
    resetPageCounter();

    topScrollView_ = core::TopScrollView::initWithFrame({0, 0, 320, 35}, {"相册", "视频"});
    topScrollView_->setTopScrolldelegate(std::weak_ptr<core::TopScrollViewDelegate>(self()));
    root->addSubview(topScrollView_);

    // Must exist before buildTableviewTypea runs below, because clearContentArea walks its
    // subviews.
    vw_bg_ = std::make_shared<platform::View>(Rect{0, 35, 320, root->bounds().height() - 70});
    vw_bg_->setBackgroundColor(Color::whiteColor());
    root->addSubview(vw_bg_);

    mutableRows().clear();
    buildTableviewTypea();
    movieIf_ = false;
}

// movieIf_ changes only after the request is sent, and the answer handlers test it, so this order
// counts on answers arriving after didClick has returned. An index other than 0 and 1 does
// nothing.
void QKnewImpressionViewController::didClick(int index) {
    if (index == 1) {
        if (movieIf_)
            return;
        mutableRows().clear();
        buildTableviewTypeb();
        movieIf_ = true;
    } else if (index == 0) {
        if (!movieIf_)
            return;
        mutableRows().clear();
        // Only the way back to the albums resets the counter, since the video list has no further
        // pages; without it the fresh grid would go on from the old offset.
        resetPageCounter();
        buildTableviewTypea();
        movieIf_ = false;
    }
}

void QKnewImpressionViewController::clearContentArea() {
    // The album grid goes with its tab: its scrolls start no load-more any more, and one still
    // waiting for its step is dropped.
    setTableView(nullptr);
    // With several base classes, a pointer to one base can differ in value from `this`; the cast
    // names the base part that the pending step belongs to.
    platform::RunLoop::main().cancelPerforms(static_cast<core::DistrictListViewController*>(this),
                                             "nextPageStep");
    // Closes the load-more state by hand, so that it does not carry over into the next tab's
    // content.
    if (isLoadingMore())
        loadMoreCompleted();
    for (const auto& view : vw_bg_->subviews())
        view->removeFromSuperview();
    // The overlay sits on the root view, not in vw_bg_, so emptying the content area does not
    // remove it. Each one shown here is matched by the removeWaitView at the start of an answer
    // handler.
    core::showWaitView(view());
}

void QKnewImpressionViewController::buildTableviewTypea() {
    clearContentArea();
    // Counted before the request goes out, so that the handler's decrement always has a matching
    // increment.
    ++albumAnswersDue_;
    core::QKalbumModel::requestFirstPage(self());
}

void QKnewImpressionViewController::buildTableviewTypeb() {
    clearContentArea();
    // A separate counter from the albums', so an album answer still on its way does not hold back
    // the video list.
    ++videoAnswersDue_;
    core::QKnewImpressionModel::requestFirstPage(self());
}

// --- answers --------------------------------------------------------------------------------

void QKnewImpressionViewController::albumdoFinished(const platform::Value& code,
                                                    const platform::Value&,
                                                    const platform::Value& data) {
    core::removeWaitView(view());
    // Going albums, videos, albums before any answer leaves the count at 2: the first album answer
    // lowers it to 1 and is dropped, the second reaches 0 and fills the grid. Failed requests must
    // be answered too, with a nil code, or the count would never return to 0; that is why the
    // decrement comes before the nil test.
    const bool latest = --albumAnswersDue_ == 0;
    if (!latest || movieIf_ || code.isNil())
        return;  // superseded, or no answer came
    // The rows are replaced before the table is made, because the table's row count and cells are
    // read from them.
    mutableRows() = core::rowDictionaries(data);
    for (const auto& view : vw_bg_->subviews())
        view->removeFromSuperview();
    buildTableview();
}

void QKnewImpressionViewController::buildTableview() {
    vw_bg_->addSubview(makeTable({0, 0, 320, view()->bounds().height() - 20}));
    // A row holds two albums, so selecting a row could not tell which one is meant; the cover
    // buttons take the taps instead.
    tableView()->setAllowsSelection(false);
}

void QKnewImpressionViewController::newImpressionTopdoFinished(const platform::Value& code,
                                                               const platform::Value&,
                                                               const platform::Value& data) {
    core::removeWaitView(view());
    const bool latest = --videoAnswersDue_ == 0;
    if (!latest || !movieIf_ || code.isNil())
        return;  // superseded, or no answer came
    platform::console(data.description());
    platform::List videos = core::rowDictionaries(data);
    // An empty answer shows the alert and still builds the list, just without rows. The test has
    // to come before the move below, which leaves `videos` in an unspecified state.
    if (videos.empty())
        core::showAlertMessage("没有数据");
    listTitleDisplayT_ = core::listTitleDisplayTb::initwithFrame(
        {0, 0, 320, view()->bounds().height() - 20}, std::move(videos));
    // The controller owns the list, so the list gets only a weak pointer back; a strong one would
    // form a cycle.
    listTitleDisplayT_->setLtTtbSDelegate(
        std::weak_ptr<core::ListTitleTbSelectRowDelegate>(self()));
    vw_bg_->addSubview(listTitleDisplayT_);
}

// --- the album grid -------------------------------------------------------------------------

int QKnewImpressionViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // Five albums give 5 / 2 + 1 = 3 rows, the last with one cover. Four also give 3, the last one
    // blank, and an empty list gives one blank row.
    return static_cast<int>(rows().size() / 2) + 1;
}

std::shared_ptr<platform::TableViewCell>
QKnewImpressionViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    auto cell = makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    for (int i = 0; i < 2; ++i) {
        // Row 3 shows albums 6 and 7. Past the end rowAt returns null, which ends the loop and
        // leaves the rest of the cell empty.
        const int k = 2 * indexPath.row + i;
        const platform::Value* album = rowAt(k);
        if (!album)
            break;
        // The two frames start at x 10 and 165 and are 145 wide, which leaves 10 points at both
        // edges of a 320-point row and between them.
        auto frame = std::make_shared<platform::ImageView>(Rect{10.0 + 155 * i, 5, 145, 130});
        frame->setImage(platform::Image::imageNamed("whiteground.png"));
        // The cover button is a child of this image view, so interaction must be on here for
        // touches to reach it.
        frame->setUserInteractionEnabled(true);
        cell->contentView()->addSubview(frame);

        auto cover = std::make_shared<core::UrlImageButton>(Rect{6, 3, 133, 105});
        cover->setBackgroundImageFromUrl(false, (*album)["url"].text());
        cover->setBackgroundPatternImage(platform::Image::imageNamed("acquiescent_pic.png"));
        // The tag carries the album index across to touchBtn: album 7 gets 10007, and touchBtn
        // subtracts the base again.
        cover->setTag(kFirstCoverTag + k);
        cover->addTarget(self(), &QKnewImpressionViewController::touchBtn,
                         platform::ControlEvents::TouchUpInside);
        frame->addSubview(cover);

        frame->addSubview(
            core::createLabel({8, 112, 90, 11}, (*album)["title"].text(), 11, Color::darkGray()));
        const platform::Value& num = (*album)["num"];
        // The count may come as text or as another kind of value; text is used as it is, anything
        // else through its description.
        auto count = core::createLabel({100, 112, 33, 11},
                                       (num.isText() ? num.text() : num.description()) + "张", 11,
                                       Color::darkGray());
        count->setTextAlignment(platform::TextAlignment::Right);
        frame->addSubview(count);
    }
    return cell;
}

std::shared_ptr<platform::TableViewCell> QKnewImpressionViewController::cellForRow(
    const platform::Value&, int) {
    return makeRowCell();  // the grid lays out its rows itself
}

void QKnewImpressionViewController::touchBtn(platform::Button& button) {
    selectSpecificRow(button.tag() - kFirstCoverTag);
}

// Looks the album up at the time of the tap, so an index that the current rows no longer contain
// opens nothing.
void QKnewImpressionViewController::selectSpecificRow(int index) {
    const platform::Value* album = rowAt(index);
    if (!album)
        return;
    auto photos = albumViewController::initWithId((*album)["id"].intValue());
    photos->setName((*album)["title"].text());
    if (auto nav = navigationController())
        nav->pushViewController(photos, true);
}

// --- the video list -------------------------------------------------------------------------

void QKnewImpressionViewController::ListTitleTbSelectSpecificRow(int row) {
    if (!listTitleDisplayT_)
        return;
    // The videos are read from the widget because rows() holds albums only and is cleared on the
    // switch to this tab.
    const platform::List& videos = listTitleDisplayT_->arr_TbContent();
    if (row < 0 || static_cast<std::size_t>(row) >= videos.size())
        return;
    const platform::Value& video = videos[static_cast<std::size_t>(row)];
    std::string address =
        playlistAddress(core::currentSettings().video_base_url, video["dept"].text());
    auto player = std::make_shared<QKplayMovieViewController>(video["title"].text(), address);
    // Has to come before the push: the player screen shows its waiting overlay on loading only if
    // a movie player already exists.
    player->readyPlayer2();
    if (auto nav = navigationController())
        nav->pushViewController(player, true);
}

}  // namespace features
