/*
 * Asks for a company's positions by its name and shows them in the last row of a four-row table.
 * viewDidLoad sends the request, doFinished keeps the rows in arr_postion_, and buildTbContent
 * makes the table or reloads it. Each position becomes a button whose tag is its index in that
 * list, and workDescrip uses the tag to find the position and open its job detail. The list and
 * the buttons therefore have to change together.
 */
#include "features/talent/QKcompanyProfileViewController.h"

#include <cstdio>

#include "core/models/QKintroduceCompanyModel.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/talent/QKJobDetailViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace features {

using platform::Color;
using platform::Rect;

namespace {

constexpr double kNameRowHeight = 50;
// The last of the three fact lines starts at y 50 and ends at 65, which leaves 15 points below it.
constexpr double kFactsRowHeight = 80;
// The description row is this much taller than its description.
constexpr double kDescriptionMargin = 45;

std::shared_ptr<platform::TableViewCell> newCell() {
    auto cell = core::DistrictListViewController::makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    // The position buttons live inside a cell's content view and get touches only while the cell
    // accepts them.
    cell->setUserInteractionEnabled(true);
    cell->textLabel()->setFont(platform::Font::fontWithName("楷体", 6));
    return cell;
}

std::shared_ptr<platform::Label> leftLabel(const Rect& frame, std::string_view text,
                                           double fontSize, const Color& color) {
    auto label = core::createLabel(frame, text, fontSize, color);
    label->setTextAlignment(platform::TextAlignment::Left);
    return label;
}

}  // namespace

QKcompanyProfileViewController::QKcompanyProfileViewController(std::string companyName)
    : str_content_(std::move(companyName)) {}

void QKcompanyProfileViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "企业介绍").title;
    view()->setBackgroundColor(Color::whiteColor());
}

void QKcompanyProfileViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKcompanyProfileViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    platform::console(core::QKintroduceCompanyModel::address(str_content_));
    // The screen passes itself as the one to be called back, in doFinished. shared_from_this
    // requires that a shared_ptr already owns it, as it does when the job detail creates it.
    core::QKintroduceCompanyModel::requestFirstPage(
        std::static_pointer_cast<QKcompanyProfileViewController>(shared_from_this()), str_content_);
}

void QKcompanyProfileViewController::doFinished(const platform::Value& code, const platform::Value&,
                                                const platform::Value& data) {
    if (!core::broughtAnswer(code))
        return;
    // Replaces the earlier rows instead of adding to them, and does so before buildTbContent,
    // since the positions row reads this list.
    arr_postion_ = core::rowDictionaries(data);
    platform::console(platform::Value(arr_postion_).description());
    buildTbContent();
}

void QKcompanyProfileViewController::buildTbContent() {
    if (tableView_) {
        // Makes the cells anew, so that the button tags match the list just stored.
        tableView_->reloadData();
        return;
    }
    tableView_ = std::make_shared<platform::TableView>(Rect{0, 0, 320, view()->bounds().height()},
                                                       platform::TableViewStyle::Plain);
    auto self = std::static_pointer_cast<QKcompanyProfileViewController>(shared_from_this());
    tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    tableView_->setBackgroundView(nullptr);
    tableView_->setBackgroundColor(Color::fromRgb24(0xf6f6f6));
    // Rows do not react to taps here; only the buttons in the positions row open anything.
    tableView_->setAllowsSelection(false);
    view()->addSubview(tableView_);
}

void QKcompanyProfileViewController::workDescrip(platform::Button& button) {
    int index = button.tag();
    // The tag is checked against the current list, so an empty list or an index past its end opens
    // nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= arr_postion_.size())
        return;
    QKJobDetailViewController::pushForRow(*this, arr_postion_[static_cast<std::size_t>(index)]);
}

// --- the table ------------------------------------------------------------------------------

int QKcompanyProfileViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // Must agree with the switches below, where the fourth row is the default case; a fifth would
    // repeat the positions.
    return 4;
}

// The description's height is known only once its label is fitted, so that row is built here just
// to be measured and then thrown away. Building it must therefore stay free of lasting effects;
// its log line appears for each measurement too.
double QKcompanyProfileViewController::tableViewHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    switch (indexPath.row) {
        case 0:
            return kNameRowHeight;
        case 1:
            return kFactsRowHeight;
        case 2:
            // As high as the row makes itself.
            return descriptionCell()->frame().height();
        default:
            return kPositionsRowHeight;
    }
}

std::shared_ptr<platform::TableViewCell>
QKcompanyProfileViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    switch (indexPath.row) {
        case 0:
            return nameCell();
        case 1:
            return factsCell();
        case 2:
            return descriptionCell();
        default:
            return positionsCell();
    }
}

std::shared_ptr<platform::TableViewCell> QKcompanyProfileViewController::nameCell() const {
    auto cell = newCell();
    auto name = core::createLabel({10, 15, 300, 19}, str_content_, 17, Color::black());
    name->setTextAlignment(platform::TextAlignment::Center);
    cell->contentView()->addSubview(name);
    return cell;
}

std::shared_ptr<platform::TableViewCell> QKcompanyProfileViewController::factsCell() const {
    auto cell = newCell();
    const char* captions[] = {"公司性质:", "公司规模:", "公司行业:"};
    // The lines are 20 points apart, at y 10, 30 and 50.
    double y = 10;
    for (const char* caption : captions) {
        cell->contentView()->addSubview(leftLabel({15, y, 80, 15}, caption, 15, Color::darkGray()));
        cell->contentView()->addSubview(leftLabel({87, y, 120, 15}, "", 15, Color::black()));
        y += 20;
    }
    return cell;
}

std::shared_ptr<platform::TableViewCell> QKcompanyProfileViewController::descriptionCell() const {
    auto cell = newCell();
    cell->contentView()->addSubview(leftLabel({15, 5, 180, 22}, "公司介绍", 20, Color::gray()));
    auto description = std::make_shared<platform::Label>(Rect{18, 33, 284, 28});
    description->setNumberOfLines(0);
    description->setBackgroundColor(Color::clear());
    description->setTextAlignment(platform::TextAlignment::Left);
    description->setFont(platform::Font::fontWithName("Helvetica", 15));
    // Fitted before its height is read below, as that height decides the height of the row.
    description->sizeToFit();
    cell->contentView()->addSubview(description);
    char height[32];
    std::snprintf(height, sizeof height, "%f", description->frame().height());
    platform::console(height);
    Rect frame = cell->frame();
    // The label starts at y 33, so the margin of 45 leaves 12 points under it: a description 40
    // points high gives a row of 85.
    cell->setFrame(
        {frame.x(), frame.y(), frame.width(), description->frame().height() + kDescriptionMargin});
    return cell;
}

std::shared_ptr<platform::TableViewCell> QKcompanyProfileViewController::positionsCell() {
    auto cell = newCell();
    auto self = std::static_pointer_cast<QKcompanyProfileViewController>(shared_from_this());
    for (std::size_t i = 0; i < arr_postion_.size(); ++i) {
        const platform::Value& position = arr_postion_[i];
        // Each entry is 30 points high with a gap of 10: the first is at y 20, the second at 60,
        // the third at 100.
        double y = 20 + 40 * static_cast<double>(i);
        auto backing = std::make_shared<platform::ImageView>(Rect{10, y, 300, 30});
        backing->setImage(platform::Image::imageNamed("whiteground2.png"));
        backing->addSubview(
            core::createLabel({10, 2, 200, 25}, position["postName"].text(), 13, Color::black()));
        backing->addSubview(
            core::createLabel({220, 2, 100, 25}, position["time"].text(), 10, Color::gray()));
        cell->contentView()->addSubview(backing);

        // The clear button covers the picture exactly and is added after it, so it lies on top and
        // takes the tap while the picture and its labels show through.
        auto button = std::make_shared<platform::Button>(Rect{10, y, 300, 30});
        button->setBackgroundColor(Color::clear());
        // The tag is the index that workDescrip reads back: the third button has tag 2 and opens
        // arr_postion_[2].
        button->setTag(static_cast<int>(i));
        button->addTarget(self, &QKcompanyProfileViewController::workDescrip,
                          platform::ControlEvents::TouchUpInside);
        cell->contentView()->addSubview(button);
    }
    return cell;
}

}  // namespace features
