/*
 * Lays out an article as table rows, text for the leading items and a picture for the last. One
 * method both builds the row and fixes its height by setting the row view's frame; the height
 * callback builds a row just to read that frame. A change to a row's layout therefore has to keep
 * its frame height in step.
 */
#include "core/ui/widgets/newsDisplayTbView.h"

#include <string>

#include "platform/foundation/Console.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace core {
namespace {

// Nil gives an empty string, where its description might show up as text; other values that are
// not text use their description.
std::string textOf(const platform::Value& value) {
    return value.isText() ? value.text() : value.isNil() ? std::string() : value.description();
}

}  // namespace

std::shared_ptr<newsDisplayTbView> newsDisplayTbView::initwithFrame(const platform::Rect& frame,
                                                                    platform::List texts) {
    auto table = std::make_shared<newsDisplayTbView>(frame);
    setUp(table, std::move(texts));
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    return table;
}

int newsDisplayTbView::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arr_TbContent().size());
}

std::shared_ptr<platform::TableViewCell> newsDisplayTbView::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = newRowView();
    const platform::List& items = arr_TbContent();
    // An index outside the items gives an empty row view with the frame it was created with.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(items.size()))
        return cell;
    const std::string item = textOf(items[static_cast<std::size_t>(indexPath.row)]);
    // The position alone decides the kind of row: with 3 items, rows 0 and 1 are text and row 2 is
    // a picture, and a single item is taken as a picture name.
    if (indexPath.row + 1 < static_cast<int>(items.size())) {
        // The inset takes 8 points from each side, so a row view 320 wide gives a label 304 wide,
        // the width at which the text wraps.
        auto paragraph =
            std::make_shared<platform::Label>(cell->frame().offsetBy(0, 3).insetBy(8, 8));
        paragraph->setText(item);
        paragraph->setNumberOfLines(0);
        paragraph->setTextAlignment(platform::TextAlignment::Left);
        paragraph->setFont(platform::Font::fontWithName("Helvetica", 16));
        paragraph->setBackgroundColor(platform::Color::clear());
        // Text, line limit (0 means none) and font must be set before this, because the fitted
        // height depends on them.
        paragraph->sizeToFit();
        const double height = paragraph->frame().height();
        platform::console(std::to_string(height));
        cell->contentView()->addSubview(paragraph);
        // The row is 15 points higher than the fitted text: a label 40 high gives 55.
        cell->setFrame({0, 3, 300, height + 15});
    } else {
        auto picture = std::make_shared<platform::ImageView>(platform::Rect{15, 0, 290, 180});
        picture->setImage(platform::Image::imageNamed(item));
        cell->contentView()->addSubview(picture);
        cell->setFrame({0, 3, 300, 180 * tableView.bounds().width() / 290 + 15 - 38});
    }
    return cell;
}

double newsDisplayTbView::tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                                           const platform::IndexPath& indexPath) {
    // Each call lays out a complete row that is then thrown away, so building a row must not
    // change the table's state.
    return tableViewCellForRowAtIndexPath(tableView, indexPath)->frame().height();
}

}  // namespace core
