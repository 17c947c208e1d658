/*
 * Fills a table with one row per entry of arr_TbContent and passes taps on to a delegate. The row
 * count, the cells and the tap check read that same list, so a tap reports an index that is in it
 * at that moment. The delegate is held weakly and may be gone.
 */
#include "core/ui/widgets/QKcommonTableView.h"

#include "core/ui/kit/ControlFactories.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace core {

std::shared_ptr<QKcommonTableView> QKcommonTableView::initwithFrame(const platform::Rect& frame,
                                                                    platform::List texts) {
    auto table = std::make_shared<QKcommonTableView>(frame);
    setUp(table, std::move(texts));
    return table;
}

int QKcommonTableView::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arr_TbContent().size());
}

double QKcommonTableView::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::TableViewCell> QKcommonTableView::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    auto cell = newRowView();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    // At 66 points high from y 3, the backing ends at 69 and stays inside the 70-point row.
    auto backing = std::make_shared<platform::ImageView>(platform::Rect{10, 3, 300, 66});
    backing->setImage(platform::Image::imageNamed("whiteground.png"));
    const platform::List& texts = arr_TbContent();
    // A negative row or one past the end falls back to the first text: with three texts, row 3
    // shows text 0. An empty list gives nil and so an empty label.
    std::size_t row = indexPath.row >= 0 ? static_cast<std::size_t>(indexPath.row) : 0;
    if (row >= texts.size())
        row = 0;
    const platform::Value& text = texts.empty() ? platform::Value::nil() : texts[row];
    backing->addSubview(createLabel({10, 20, 280, 20}, text.isText() ? text.text() : "", 18,
                                    platform::Color::black()));
    cell->contentView()->addSubview(backing);
    return cell;
}

void QKcommonTableView::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                         const platform::IndexPath& indexPath) {
    // Unlike the cell above there is no fallback here, since the delegate would get an index
    // without a text.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(arr_TbContent().size()))
        return;
    auto keep = shared_from_this();  // the delegate may let the list go
    if (auto delegate = delegate_.lock())
        delegate->tbDidSelectSpecificRow(indexPath.row);
}

}  // namespace core
