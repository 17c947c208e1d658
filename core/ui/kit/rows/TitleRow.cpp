/*
 * Builds a plain title cell: one label on an image view without a picture, which serves as the
 * backing and is sized from the new cell's own height.
 */
#include "core/ui/kit/rows/TitleRow.h"

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "platform/ui/ImageView.h"

namespace core {

std::shared_ptr<platform::TableViewCell> TitleRow::cell(const platform::Value& row) {
    auto cell = DistrictListViewController::makeRowCell();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // As tall as a new row view and half again (44 + 22).
    auto backing = std::make_shared<platform::ImageView>(
        platform::Rect{10, 3, 300, cell->frame().height() + 22});
    // The type is checked before the text is taken, so a missing or numeric title gives an empty
    // label.
    const platform::Value& title = row["title"];
    backing->addSubview(createLabel({10, 15.5, 280, 18}, title.isText() ? title.text() : "", 17,
                                    platform::Color::black()));
    cell->contentView()->addSubview(backing);
    return cell;
}

}  // namespace core
