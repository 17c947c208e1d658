/*
 * Builds table rows that each hold two album covers with captions, and turns a tap on a cover back
 * into an album. The link between the two is the button's tag: the row builder writes the album's
 * index into it and touchBtn reads it back, so both must use the same base. Row count, layout and
 * taps read the same album list.
 */
#include "core/ui/widgets/albumTbView.h"

#include <string>

#include "core/ui/kit/ControlFactories.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace core {
namespace {

// Numbers are turned into text, so a numeric "num" shows too; other kinds of value, nil included,
// give an empty caption.
std::string textOf(const platform::Value& value) {
    return value.isText() ? value.text() : value.isNumber() ? value.description() : std::string();
}

}  // namespace

std::shared_ptr<albumTbView> albumTbView::initwithFrame(const platform::Rect& frame,
                                                        platform::List albums, int) {
    auto table = std::make_shared<albumTbView>(frame);
    setUp(table, std::move(albums));
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table->setAllowsSelection(false);
    // The member starts at 0, so a table made with the constructor alone has rows of no height
    // until setHeightCell is called.
    table->heightCell_ = static_cast<int>(kCellHeight);
    return table;
}

int albumTbView::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // Integer division: 5 albums give 2 rows, which show the indexes 0 to 3.
    return static_cast<int>(arr_TbContent().size() / 2);
}

double albumTbView::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                     const platform::IndexPath&) {
    return heightCell_;
}

std::shared_ptr<platform::TableViewCell> albumTbView::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    auto cell = newRowView();
    const double height = heightCell_;
    // All heights follow from the row height: at 140 the backing is 130 high, the covers are 105
    // and the captions start at 112.
    auto backing = std::make_shared<platform::ImageView>(platform::Rect{10, 5, 300, height - 10});
    backing->setImage(platform::Image::imageNamed("whiteground.png"));
    // The covers are subviews of the backing, so it has to accept touches for taps to reach them.
    backing->setUserInteractionEnabled(true);
    const int row = indexPath.row;
    auto self = std::static_pointer_cast<albumTbView>(shared_from_this());
    for (int i = 0; i < 2; ++i) {
        // x0 is 100 for the left album and 253 for the right one, which puts the covers at 3 and
        // 156.
        const double x0 = 100 + 153 * i;
        const std::size_t item = static_cast<std::size_t>(2 * row + i);
        // For a row beyond the albums nil stands in, so nothing is read past the end of the list.
        const platform::Value& album =
            item < arr_TbContent().size() ? arr_TbContent()[item] : platform::Value::nil();
        auto cover = platform::Button::buttonWithType(platform::ButtonType::Custom);
        cover->setFrame({x0 - 97, 3, 140, height - 35});
        cover->setImage(platform::Image::imageNamed("photo_pic.png"),
                        platform::ControlState::Normal);
        // The right cover of row 1 gets 10000 + 2 + 1 = 10003, which touchBtn turns back into
        // index 3.
        cover->setTag(kCoverTagBase + 2 * row + i);
        cover->addTarget(self, &albumTbView::touchBtn, platform::ControlEvents::TouchUpInside);
        backing->addSubview(cover);
        backing->addSubview(createLabel({x0 - 90, height - 28, 90, 11}, textOf(album["title"]), 11,
                                        platform::Color::darkGray()));
        backing->addSubview(createLabel({x0, height - 28, 50, 11}, textOf(album["num"]), 11,
                                        platform::Color::darkGray()));
    }
    cell->contentView()->addSubview(backing);
    return cell;
}

void albumTbView::touchBtn(platform::Button& sender) {
    const int index = sender.tag() - kCoverTagBase;
    // The index is checked against the albums held at the time of the tap, not those the row was
    // built from.
    if (index < 0 || index >= static_cast<int>(arr_TbContent().size()))
        return;
    auto keep = shared_from_this();  // the delegate may let the grid go
    if (auto delegate = delegate_.lock())
        delegate->albumTbSelectSpecificRow(arr_TbContent()[static_cast<std::size_t>(index)]["id"]);
}

}  // namespace core
