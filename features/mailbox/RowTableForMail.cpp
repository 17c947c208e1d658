/*
 * Shows a fixed set of names as a plain table and reports a tapped row to a delegate. viewDidLoad
 * copies the names into arrayoflist_, from which the row count and the cells are served. The call
 * to the delegate carries no row, so the delegate has to read it back from selectRow.
 */
#include "features/mailbox/RowTableForMail.h"

#include "platform/foundation/Console.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace features {

// The array is built on the first call and lives until the program ends, so the returned reference
// stays valid. The mailbox form turns a row number into text with it, so its order must match the
// rows shown.
const std::array<std::string, 4>& RowTableForMail::letterTypes() {
    static const std::array<std::string, 4> types = {"举报信", "汇报信", "表扬信", "要求信"};
    return types;
}

RowTableForMail::RowTableForMail() : TableViewController(platform::TableViewStyle::Plain) {}

void RowTableForMail::viewDidLoad() {
    TableViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    setTitle("选择类型");
    arrayoflist_.assign(letterTypes().begin(), letterTypes().end());
}

bool RowTableForMail::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) {
    return orientation == platform::InterfaceOrientation::Portrait;
}

int RowTableForMail::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arrayoflist_.size());
}

double RowTableForMail::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                         const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::TableViewCell> RowTableForMail::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    // A reused cell still has the text of its earlier row, so the text is set below for new and
    // reused cells alike.
    auto cell = tableView.dequeueReusableCell("Cell");
    if (!cell)
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1, "Cell");
    std::size_t row = static_cast<std::size_t>(indexPath.row);
    // A row past the end gives an empty text; a negative one becomes a huge size_t and fails the
    // same test.
    const std::string type = row < arrayoflist_.size() ? arrayoflist_[row] : std::string();
    cell->textLabel()->setText("         " + type);
    cell->textLabel()->setFont(platform::Font::boldSystemFontOfSize(14));
    cell->textLabel()->setTextColor(platform::Color::black());
    cell->setBackgroundView(std::make_shared<platform::View>());
    cell->setBackgroundColor(platform::Color::whiteColor());
    return cell;
}

void RowTableForMail::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                       const platform::IndexPath& indexPath) {
    platform::console("Row" + std::to_string(indexPath.row) + " is Pressed!");
    // Stored before the delegate is called: the mailbox form's tableDidSelected reads it, and
    // without a value it would leave the type field unchanged.
    selectRow_ = indexPath.row;
    auto keep = shared_from_this();  // the delegate closes the popover that holds this list
    if (auto delegate = tableDelegate_.lock())
        delegate->tableDidSelected();
}

}  // namespace features
