/*
 * Shows a fixed post page: a table whose header holds a badge and sample text, over a constant
 * number of blank rows. The screen is both data source and delegate of the table, which is built
 * once the view loads. The bar's action pushes a new reply form. The post given at construction
 * only fills dic_content_ and str_html_; no drawing step reads them.
 */
#include "features/forum/QKpostContentDetailViewController.h"

#include "core/ui/kit/ControlFactories.h"
#include "features/forum/QKinvitationReturnViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace features {

using platform::Rect;

QKpostContentDetailViewController::QKpostContentDetailViewController(platform::Dictionary post)
    : dic_content_(std::move(post)) {
    // Read from the member, since `post` has been moved from by now. A "url" that is not a text
    // gives an empty str_html_.
    const platform::Value& url = dic_content_["url"];
    str_html_ = url.isText() ? url.text() : std::string();
}

QKpostContentDetailViewController::~QKpostContentDetailViewController() = default;

void QKpostContentDetailViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleBar_ = showForumTitleBar(
        *this, "帖子正文", core::PushedTitleBarStyle::detail(23, true), "回帖",
        whileAlive(*this, &QKpostContentDetailViewController::goInvitationReturnPage));
}

void QKpostContentDetailViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    buildContent();
}

// Each call adds a further table to the view and points tbView_ at the newest; viewDidLoad makes
// the one call in this class.
void QKpostContentDetailViewController::buildContent() {
    auto self = std::static_pointer_cast<QKpostContentDetailViewController>(shared_from_this());
    tbView_ = std::make_shared<platform::TableView>(Rect{0, 0, 320, view()->bounds().height()},
                                                    platform::TableViewStyle::Plain);
    tbView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    tbView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    view()->addSubview(tbView_);

    // The height of 40 is provisional; the real one is set once the text has been measured.
    auto header = std::make_shared<platform::ImageView>(Rect{0, 0, 320, 40});
    header->setBackgroundColor(platform::Color::clear());
    auto badge = std::make_shared<platform::ImageView>(Rect{15, 13, 55, 14});
    badge->setImage(platform::Image::imageNamed("chulizhong.png"));
    header->addSubview(badge);
    std::string sample;
    for (int i = 0; i < 4; ++i)
        sample += kSampleQuestion;
    auto text = core::createLabel({75, 11, 230, 18}, sample, 15, platform::Color::black());
    // Zero means no limit on lines, so the four joined questions can wrap within the 230-point
    // width. sizeToFit then sets the height that the header is computed from, so the order of
    // text, line limit and fitting matters.
    text->setNumberOfLines(0);
    text->setTextAlignment(platform::TextAlignment::Left);
    text->sizeToFit();
    header->addSubview(text);
    // The label starts at y = 11, so adding 20 leaves 9 points beneath it. A text 72 points high
    // gives a header of 92 and puts the 1-point line at y = 91, its last point row.
    const double height = text->frame().height() + 20;
    header->setFrame({0, 0, 320, height});
    auto line = std::make_shared<platform::View>(Rect{0, height - 1, 320, 1});
    line->setBackgroundColor(platform::Color::black());
    header->addSubview(line);
    // Handed over last, when the frame is final: a table takes the space for its header from the
    // frame it has on being set.
    tbView_->setTableHeaderView(header);
}

void QKpostContentDetailViewController::goInvitationReturnPage() {
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<QKinvitationReturnViewController>(), true);
}

void QKpostContentDetailViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

int QKpostContentDetailViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The same for any section and independent of the post. With kRowHeight the rows take 3 x 70 =
    // 210 points below the header.
    return 3;
}

double QKpostContentDetailViewController::tableViewHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::TableViewCell>
QKpostContentDetailViewController::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                                  const platform::IndexPath&) {
    // A new cell is made for each request; the identifier is given, but no cell is dequeued by it.
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                          "SimpleTableIdentifier");
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Taller than the 70-point row by 130 points, yet clear and without an image, so it draws
    // nothing over its neighbours.
    auto empty = std::make_shared<platform::ImageView>(Rect{0, 0, 320, 200});
    empty->setBackgroundColor(platform::Color::clear());
    cell->contentView()->addSubview(empty);
    return cell;
}

}  // namespace features
