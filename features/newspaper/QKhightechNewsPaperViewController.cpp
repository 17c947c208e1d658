/*
 * Shows the list of newspaper pages and mirrors the download manager's state in each row. The view
 * loads, registers as an observer and requests the first page; the answer arrives in doFinished,
 * which stores the rows and then builds the table. From there control comes from two sides: taps
 * enter through beginDownload, and the manager's callbacks find their row by file name and update
 * its views by tag. No download state is kept per row here, so cellForRow can rebuild a row from
 * the manager and the files alone.
 */
#include "features/newspaper/QKhightechNewsPaperViewController.h"

#include "core/models/QKnewsPaperListModel.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "features/newspaper/DownBtn.h"
#include "features/newspaper/NewspaperDownloadManager.h"
#include "features/newspaper/PageFileName.h"
#include "features/newspaper/QKnewspaperDetailViewController.h"
#include "features/newspaper/SizeText.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TableView.h"

namespace features {

using platform::Color;
using platform::Rect;

namespace {

constexpr const char* kDownloadImage = "bt_download_n.png";
constexpr const char* kPauseImage = "bt_pause_n.png";
constexpr const char* kContinueImage = "bt_continue_n.png";
constexpr const char* kReadingImage = "bt_reading_n.png";

}  // namespace

core::ListPaging QKhightechNewsPaperViewController::pagingConvention() {
    // Counting starts at 2 because viewDidLoad has the list model fetch the first page, so the
    // first address built here is already for the second.
    core::ListPaging paging = core::ListPaging::of(core::ListPaging::Start::PageIndex, 2,
                                                   core::ListPaging::Advance::WithRows);
    paging.stopAtRows = kStopAtRows;
    return paging;
}

core::ListLook QKhightechNewsPaperViewController::look() {
    return core::ListLook::of(kRowHeight, platform::TableViewCellSeparatorStyle::None);
}

QKhightechNewsPaperViewController::QKhightechNewsPaperViewController(
    std::shared_ptr<NewspaperDownloadManager> downloads)
    : DistrictListViewController(pagingConvention(), look()),
      downloads_(downloads ? std::move(downloads) : NewspaperDownloadManager::shared()) {}

std::string QKhightechNewsPaperViewController::nextPageListAddress() const {
    return core::districtQueryUrl("NewspaperList.ashx", "NewspaperList").text();
}

// The title bar and the navigation bar background are set on each appearance, not once at load.
// When titlebar.png can't be loaded, a null background is passed instead of calling through the
// null image.
void QKhightechNewsPaperViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "高新区报");
    titleLabel_->setHighlighted(true);
    if (auto nav = navigationController()) {
        auto image = platform::Image::imageNamed("titlebar.png");
        nav->navigationBar()->setBackgroundImage(
            image ? image->resizableImageWithCapInsets({0, 0, 8, 0}) : nullptr);
    }
    view()->setBackgroundColor(Color::whiteColor());
}

// The observer is registered before the request goes out, and only as a weak pointer, so the
// manager does not keep a closed screen alive. shared_from_this requires the controller to be
// owned by a shared_ptr by the time its view loads.
void QKhightechNewsPaperViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    resetPageCounter();
    auto self = std::static_pointer_cast<QKhightechNewsPaperViewController>(shared_from_this());
    downloads_->addObserver(std::weak_ptr<NewspaperDownloadObserver>(self));
    core::QKnewsPaperListModel::requestFirstPage(self);
}

void QKhightechNewsPaperViewController::doFinished(const platform::Value& code,
                                                   const platform::Value&,
                                                   const platform::Value& data) {
    // No answer, or an error answer: the screen stays empty under its title bar.
    if (code.isNil() || code.intValue() != 0)
        return;
    // The rows must be stored before initTableView, so that the table is built over data that is
    // already there.
    setRowsFromData(data);
    view()->setBackgroundColor(Color::rgba(230.0 / 255, 230.0 / 255, 230.0 / 255));
    initTableView();
}

void QKhightechNewsPaperViewController::initTableView() {
    const double height = view()->bounds().height();
    // The table starts 8 points down and is 8 points shorter, so it ends at the view's bottom
    // edge: in a view 460 high it covers 8 to 460.
    auto table = makeTable({0, 8, 320, height - 8});
    auto background = std::make_shared<platform::ImageView>(Rect{0, 0, 320, height});
    background->setImage(platform::Image::imageNamed("greybg.png"));
    table->setBackgroundView(background);
    table->setSeparatorColor(Color::gray());
    view()->addSubview(table);
}

// Builds a fresh cell each time and derives its whole look from the file name: stateOf and
// isDownloaded decide the button image and whether progress is visible. The tags carry the row
// index, so for row 3 the bar is 4003, the button 5003, the area 6003 and the size label 8003. The
// offsets lie 1000 apart, so the ranges stay separate only while the index is below 1000.
std::shared_ptr<platform::TableViewCell> QKhightechNewsPaperViewController::cellForRow(
    const platform::Value& row, int r) {
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                          "section=0,row=" + std::to_string(r));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::clear());
    auto background = std::make_shared<platform::ImageView>(cell->bounds());
    background->setImage(platform::Image::imageNamed("di.png"));
    cell->setBackgroundView(background);

    const std::string fileName = pageFileName(row);
    const PageDownloadState state = downloads_->stateOf(fileName);
    // A file already in Documents wins over any state the manager still holds, so a finished page
    // shows no progress area.
    const bool shown =
        state != PageDownloadState::None && !NewspaperDownloadManager::isDownloaded(fileName);

    auto area = std::make_shared<platform::View>(Rect{0, 0, 280, 44});
    area->setBackgroundColor(Color::clear());
    area->setUserInteractionEnabled(true);
    area->setTag(r + kProgressAreaTag);
    // The area is added even when it is hidden, because the later callbacks only change its alpha
    // and need to find it by tag.
    area->setAlpha(shown ? 1.0 : 0.0);
    cell->contentView()->addSubview(area);

    auto bar = std::make_shared<platform::ProgressView>(Rect{15, 35, 175, 1});
    bar->setProgressTintColor(Color::fromHex("229204"));
    bar->setTag(r + kProgressBarTag);
    area->addSubview(bar);

    auto size = core::createLabel({200, 35, 100, 10}, " 0 M/0 M", 7, Color::black());
    size->setTag(r + kSizeLabelTag);
    area->addSubview(size);

    cell->contentView()->addSubview(
        core::createLabel({14, 16, 280, 15}, pageRowTitle(row), 15, Color::black()));

    auto button = std::make_shared<DownBtn>(Rect{265, 3, 60, 43});
    button->setTag(r + kButtonTag);
    button->setBackgroundColor(Color::clear());
    button->showProgress = shown;
    // The finished file is tested first, then Running and Paused; any other state keeps the
    // download image.
    const char* image = kDownloadImage;
    if (NewspaperDownloadManager::isDownloaded(fileName))
        image = kReadingImage;
    else if (state == PageDownloadState::Running)
        image = kPauseImage;
    else if (state == PageDownloadState::Paused)
        image = kContinueImage;
    button->setImage(platform::Image::imageNamed(image), platform::ControlState::Normal);
    // The button lives inside this controller's own view tree, so a strong capture would form an
    // ownership cycle. If the controller is gone, lock gives null and the tap does nothing.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    button->addAction(
        [weak](platform::Control& sender) {
            auto self = std::static_pointer_cast<QKhightechNewsPaperViewController>(weak.lock());
            if (auto tapped = dynamic_cast<DownBtn*>(&sender); self && tapped)
                self->beginDownload(*tapped);
        },
        platform::ControlEvents::TouchUpInside);
    cell->contentView()->addSubview(button);

    // The cell is not yet in the view tree, so a search from view() could not find its area; the
    // area is handed over directly.
    if (shown)
        if (auto progress = downloads_->progressOf(fileName))
            showProgressIn(area.get(), r, *progress);
    return cell;
}

// Recomputes each row's file name and compares, returning the first match when two rows share a
// name. The callbacks use this instead of the reported rowIndex, since that index belongs to the
// list the download was started from.
int QKhightechNewsPaperViewController::rowIndexOfFile(const std::string& fileName) const {
    for (std::size_t i = 0; i < rows().size(); ++i)
        if (pageFileName(rows()[i]) == fileName)
            return static_cast<int>(i);
    return -1;
}

// Decides by a fixed order of checks what a tap means: open, ignore, pause, or start. The row
// comes back from the tag, so button 5003 gives row 3, and a tag without a row ends the tap.
void QKhightechNewsPaperViewController::beginDownload(DownBtn& button) {
    const int r = button.tag() - kButtonTag;
    const platform::Value* row = rowAt(r);
    if (!row)
        return;
    const std::string fileName = pageFileName(*row);
    if (NewspaperDownloadManager::isDownloaded(fileName)) {
        auto viewer = std::make_shared<QKnewspaperDetailViewController>(
            NewspaperDownloadManager::documentsPath(fileName), (*row)["title"].text());
        if (auto nav = navigationController())
            nav->pushViewController(viewer, true);
        return;
    }
    if (downloads_->isRunning() && downloads_->currentFileName() != fileName)
        return;  // one download at a time
    // The check above has returned for every other file, so the running download is this row's
    // own.
    if (downloads_->isRunning()) {
        downloads_->pause();
        button.setImage(platform::Image::imageNamed(kContinueImage),
                        platform::ControlState::Normal);
        return;
    }
    // A refused start returns before any view is touched, so the row keeps the look it had.
    if (!downloads_->start(*row, r))
        return;
    button.showProgress = true;
    setProgressAreaShown(r, true);
    button.setImage(platform::Image::imageNamed(kPauseImage), platform::ControlState::Normal);
    platform::console((*row)["loadurl"].description());
}

void QKhightechNewsPaperViewController::setProgressAreaShown(int index, bool shown) {
    if (auto area = view()->viewWithTag(index + kProgressAreaTag))
        area->setAlpha(shown ? 1.0 : 0.0);
}

// A row without a button in the view tree is skipped silently; cellForRow picks the right image
// when it builds that row.
void QKhightechNewsPaperViewController::showButtonImage(int index, const char* image) {
    if (auto button = std::dynamic_pointer_cast<DownBtn>(view()->viewWithTag(index + kButtonTag)))
        button->setImage(platform::Image::imageNamed(image), platform::ControlState::Normal);
}

void QKhightechNewsPaperViewController::showProgress(int index, const PageDownloadProgress& p) {
    showProgressIn(view()->viewWithTag(index + kProgressAreaTag).get(), index, p);
}

void QKhightechNewsPaperViewController::showProgressIn(platform::View* area, int index,
                                                       const PageDownloadProgress& p) {
    if (!area)
        return;
    if (auto bar = std::dynamic_pointer_cast<platform::ProgressView>(
            area->viewWithTag(index + kProgressBarTag)))
        bar->setProgress(p.contentLength
                             ? static_cast<float>(p.bytesRead) / static_cast<float>(p.contentLength)
                             : 0.0f);
    if (auto label =
            std::dynamic_pointer_cast<platform::Label>(area->viewWithTag(index + kSizeLabelTag))) {
        std::string read = megabytesText(p.bytesRead);
        // An unknown length shows only what has arrived.
        label->setText(p.contentLength ? read + " M/" + megabytesText(p.contentLength) + " M"
                                       : read + " M");
    }
}

// The manager may report a page this list doesn't hold, or report before the view is loaded; both
// are dropped here and in the two callbacks below.
void QKhightechNewsPaperViewController::pageDownloadProgressed(const PageDownloadProgress& p) {
    int index = rowIndexOfFile(p.fileName);
    if (index >= 0 && isViewLoaded())
        showProgress(index, p);
}

void QKhightechNewsPaperViewController::pageDownloadFinished(const std::string& fileName) {
    int index = rowIndexOfFile(fileName);
    if (index < 0 || !isViewLoaded())
        return;
    setProgressAreaShown(index, false);
    if (auto button = std::dynamic_pointer_cast<DownBtn>(view()->viewWithTag(index + kButtonTag))) {
        button->showProgress = false;
        button->downloadSucceed = true;
    }
    showButtonImage(index, kReadingImage);
}

void QKhightechNewsPaperViewController::pageDownloadFailed(const std::string& fileName,
                                                           const std::string&) {
    int index = rowIndexOfFile(fileName);
    if (index < 0 || !isViewLoaded())
        return;
    // A pause also counts as a stopped download, so the manager's state tells the two apart: a
    // paused page keeps its progress and offers to continue, anything else goes back to the plain
    // download button.
    const bool paused = downloads_->stateOf(fileName) == PageDownloadState::Paused;
    setProgressAreaShown(index, paused);
    showButtonImage(index, paused ? kContinueImage : kDownloadImage);
}

}  // namespace features
