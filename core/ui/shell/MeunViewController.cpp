/*
 * Shows the side menu as a table under a home header and turns choices into notifications, so it
 * needs no knowledge of who opens the screens. The constructor copies titles and images out of the
 * feature table; viewDidLoad moves them on into the lists that the data source methods read. A
 * chosen row travels from the table's selection handler through didSelectRow to the notification
 * center.
 */
#include "core/ui/shell/MeunViewController.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace core {

namespace {

// The menu posts feature numbers for rows 0 to 11 (the feature table's size).
constexpr long kFeatureNumbers = FeatureTable::kCount;

}  // namespace

// Both limits apply: at most kMenuCount rows, and fewer when the table passed in is shorter. The
// strings are copied, so the table may be a temporary, as the default argument is.
MeunViewController::MeunViewController(const FeatureTable& features) {
    for (std::size_t i = 0; i < FeatureTable::kMenuCount && i < features.count(); ++i)
        rows_.push_back({features.entry(i).title, features.entry(i).menuImage});
}

MeunViewController::~MeunViewController() = default;

void MeunViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    if (auto nav = navigationController())
        nav->navigationBar()->setBarStyle(platform::BarStyle::Black);
    view()->setBackgroundColor(platform::Color::whiteColor());

    // Needs a controller already owned by a shared_ptr, so it could not be done in the
    // constructor.
    auto self = std::static_pointer_cast<MeunViewController>(shared_from_this());
    table_ = std::make_shared<platform::TableView>(
        platform::Rect{0, 0, 320, view()->frame().height()}, platform::TableViewStyle::Plain);
    // The controller owns the table, so the table gets weak pointers back; strong ones would keep
    // both alive for good.
    table_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    table_->setBackgroundView(nullptr);
    // fromHex gives an optional, and black stands in if the text does not parse.
    table_->setBackgroundColor(
        platform::Color::fromHex("2a2a2a").value_or(platform::Color::black()));
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table_->setSeparatorColor(platform::Color::darkGray());

    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 50});
    header->setUserInteractionEnabled(true);
    auto headerBackground = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 190, 45});
    headerBackground->setImage(platform::Image::imageNamed("left_nav_title_bg.png"));
    headerBackground->setUserInteractionEnabled(true);
    header->addSubview(headerBackground);
    homeButton_ = addButton({15, 5, 140, 40}, nullptr, "");
    homeButton_->addTarget(self, &MeunViewController::showRootView,
                           platform::ControlEvents::TouchUpInside);
    // The label counts from the button's origin: (20, 10) inside a button at (15, 5) shows at (35,
    // 15) in the header.
    homeButton_->addSubview(addLabel({20, 10, 60, 19}, " 首页", 19, platform::Color::whiteColor()));
    header->addSubview(homeButton_);
    table_->setTableHeaderView(header);

    view()->addSubview(table_);

    // Emptied first so that loading the view again does not double the rows.
    list.clear();
    listImg.clear();
    for (const auto& [title, image] : rows_) {
        list.push_back(title);
        listImg.push_back(image);
    }
}

void MeunViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->navigationBar()->setBarStyle(platform::BarStyle::Black);
    }
}

bool MeunViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) {
    return orientation == platform::InterfaceOrientation::Portrait;
}

// Zero until viewDidLoad has filled the list.
int MeunViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(list.size());
}

std::shared_ptr<platform::TableViewCell> MeunViewController::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellIdentifier);
        // Rows show the table's dark background, as cells of plain tables did.
        cell->setBackgroundColor(platform::Color::clear());
    }
    // A reused cell still holds the content of its former row, so image, text, font and colour are
    // all set again. A row beyond the list leaves the cell as it came.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < list.size()) {
        cell->imageView()->setImage(platform::Image::imageNamed(listImg[row]));
        cell->textLabel()->setText(list[row]);
        cell->textLabel()->setFont(platform::Font::systemFontOfSize(18));
        cell->textLabel()->setTextColor(platform::Color::whiteColor());
    }
    return cell;
}

double MeunViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath&) {
    return kRowHeight;
}

void MeunViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                                          const platform::IndexPath& indexPath) {
    // The container pops itself while the notifications go out; the menu stays until done.
    auto keep = shared_from_this();
    didSelectRow(indexPath.row);
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Outside a navigation controller the pop is skipped, but the notification still goes out for the
// container to act on.
void MeunViewController::showRootView() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
    platform::NotificationCenter::defaultCenter().postWithSender("showRootView", this);
}

void MeunViewController::didSelectRow(long row) {
    platform::console("------>" + std::to_string(row));
    // The accepted range follows the feature table's twelve entries, wider than the nine rows on
    // screen, so a direct call with 9 to 11 also posts. Negative rows and rows from 12 up are just
    // logged.
    if (row >= 0 && row < kFeatureNumbers) {
        auto& center = platform::NotificationCenter::defaultCenter();
        // The order matters: the container leaves the stack first, then the home screen learns
        // which feature to open.
        center.postWithSender("popToRoot", this);
        // Page numbers count from one and travel as text: row 0 sends "1" and row 8 sends "9".
        center.postWithSender("popToFirst", this, {},
                              platform::Dictionary{{"pageInfo", std::to_string(row + 1)}});
    }
}

// The image may be null and the text empty, as for the home button, which shows a label added on
// top instead.
std::shared_ptr<platform::Button> MeunViewController::addButton(
    const platform::Rect& frame, std::shared_ptr<const platform::Image> image,
    const std::string& text) {
    auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom, frame);
    button->setTitle(text, platform::ControlState::Normal);
    button->setImage(std::move(image), platform::ControlState::Normal);
    return button;
}

std::shared_ptr<platform::Label> MeunViewController::addLabel(const platform::Rect& frame,
                                                              const std::string& text,
                                                              double fontSize,
                                                              const platform::Color& color) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setTextColor(color);
    label->setFont(platform::Font::systemFontOfSize(fontSize));
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

}  // namespace core
