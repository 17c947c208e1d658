/*
 * Shows picture rows as table cells and opens a tapped picture full screen. Both modes end in
 * buildTableview: search mode fills the rows from array_ and builds within viewDidLoad, while
 * album mode sends a request there and builds when secondAlbumdoFinished gets the answer. The base
 * class keeps the rows and the page counter, and nextPageListAddress supplies the address for
 * later pages. Each cell's button carries its row index as a tag, and showBigImage uses that index
 * to find the row again, so the order of the rows has to stay the one the cells were made from.
 */
#include "features/impression/albumViewController.h"

#include "core/models/QKsecondAlbumModel.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/UrlImageView.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace features {

using platform::Color;
using platform::Rect;

// The start value and the moment of the advance belong together. The rows the screen opens with
// count as page 1; the next read first raises the counter from 1 to 2 and then asks for page 2.
// Changing only one of the two would repeat or skip a page.
core::ListPaging albumViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::PageIndex, 1,
                                core::ListPaging::Advance::BeforeFetch);
}

core::ListLook albumViewController::look() {
    return core::ListLook::of(kRowHeight, platform::TableViewCellSeparatorStyle::None);
}

std::shared_ptr<albumViewController> albumViewController::initWithId(int albumId) {
    return std::make_shared<albumViewController>(false, albumId, platform::List{}, std::string());
}

std::shared_ptr<albumViewController> albumViewController::initWithdata(platform::List hits,
                                                                       std::string searchUrl) {
    return std::make_shared<albumViewController>(true, 0, std::move(hits), std::move(searchUrl));
}

std::shared_ptr<albumViewController> albumViewController::searchResults(platform::List hits,
                                                                        std::string searchUrl,
                                                                        std::string keyword) {
    auto screen = initWithdata(std::move(hits), std::move(searchUrl));
    screen->setName(std::move(keyword));
    return screen;
}

albumViewController::albumViewController(bool issearch, int count, platform::List hits,
                                         std::string searchUrl)
    : DistrictListViewController(pagingConvention(), look()),
      issearch_(issearch),
      count_(count),
      array_(std::move(hits)),
      searchUrl_(std::move(searchUrl)) {}

// In album mode count_ is the album's id, not a number of photos; viewDidLoad asks for the first
// page with the same id.
std::string albumViewController::nextPageListAddress() const {
    return issearch_ ? searchUrl_ : core::QKsecondAlbumModel::address(std::to_string(count_));
}

void albumViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, name_).title;
}

void albumViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    resetPageCounter();
    // secondAlbumdoFinished appends to the rows, so any left from an earlier load would stand in
    // front of the new ones.
    mutableRows().clear();
    if (issearch_) {
        mutableRows() = core::rowDictionaries(platform::Value(array_));
        buildTableview();
        return;
    }
    core::showWaitView(view());
    core::QKsecondAlbumModel::requestFirstPage(
        std::static_pointer_cast<albumViewController>(shared_from_this()), std::to_string(count_));
}

void albumViewController::secondAlbumdoFinished(const platform::Value& code, const platform::Value&,
                                                const platform::Value& data) {
    // The overlay goes before the nil check, so that it also disappears when the method returns
    // early.
    core::removeWaitView(view());
    if (code.isNil())
        return;  // no answer came: nothing to build
    platform::List photos = core::rowDictionaries(data);
    mutableRows().insert(mutableRows().end(), photos.begin(), photos.end());
    buildTableview();
}

void albumViewController::buildTableview() {
    view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
}

// The background spans y 5 to 172 (5 + 167) in a row of 177, which leaves 5 points free above and
// below. Inside it the picture ends at 144 (3 + 141) and the caption runs from 149 to 162.
std::shared_ptr<platform::TableViewCell> albumViewController::cellForRow(const platform::Value& row,
                                                                         int index) {
    auto cell = makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);

    auto frame = std::make_shared<platform::ImageView>(Rect{7, 5, 306, 167});
    frame->setImage(platform::Image::imageNamed("whiteground.png"));
    cell->contentView()->addSubview(frame);

    auto picture = std::make_shared<core::UrlImageView>(Rect{3, 3, 300, 141});
    picture->setImageWithURL(core::escapedUrlWithString(row["url"].text()),
                             platform::Image::imageNamed("acquiescent_banner.png"));
    picture->setUserInteractionEnabled(true);
    frame->addSubview(picture);

    frame->addSubview(
        core::createLabel({2, 149, 286, 13}, row["title"].text(), 12, Color::darkGray()));

    // Over the picture, on top of the row: the picture's tap.
    auto cover = std::make_shared<platform::Button>(Rect{7 + 3, 5 + 3, 300, 141});
    // The button lies on the content view, not inside the frame, so its origin is the sum of the
    // frame's and the picture's: (7 + 3, 5 + 3) = (10, 8), with the picture's own size. If either
    // of them moves, the button has to move along.
    cover->setBackgroundColor(Color::clear());
    cover->setTag(index);
    cover->addTarget(std::static_pointer_cast<albumViewController>(shared_from_this()),
                     &albumViewController::showBigImage, platform::ControlEvents::TouchUpInside);
    cell->contentView()->addSubview(cover);
    return cell;
}

void albumViewController::showBigImage(platform::Button& button) {
    showBigImageAt(button.tag());
}

void albumViewController::showBigImageAt(int index) {
    // The pointer is null for an index without a row, so it is checked before the row is read.
    const platform::Value* row = rowAt(index);
    if (!row)
        return;
    const std::string url = (*row)["url"].text();
    // The picture is read from the escaped address, while the browser also gets the address as it
    // stands in the row. browserView_ has to be set once this call returns, because the next line
    // uses it unchecked.
    core::ImageBrowser::open(browserView_, platform::Screen::main().bounds(),
                             pictures_.read(platform::escapeWholeUrl(url)), url,
                             std::static_pointer_cast<albumViewController>(shared_from_this()));
    browserView_->showOnTagZeroWindows();
}

}  // namespace features
