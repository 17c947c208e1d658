#include "core/ui/widgets/listTitleDisplayTb.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace core {

listTitleDisplayTb::listTitleDisplayTb(const platform::Rect& frame)
    : platform::TableView(frame, platform::TableViewStyle::Plain) {}

listTitleDisplayTb::~listTitleDisplayTb() = default;

std::shared_ptr<listTitleDisplayTb> listTitleDisplayTb::initwithFrame(const platform::Rect& frame,
                                                                      platform::List items) {
    auto table = std::make_shared<listTitleDisplayTb>(frame);
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(table));
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(table));
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(platform::Color::whiteColor());
    table->arr_TbContent_ = std::move(items);
    return table;
}

int listTitleDisplayTb::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(arr_TbContent_.size());
}

std::shared_ptr<platform::TableViewCell> listTitleDisplayTb::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                          kReuseIdentifier);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);

    // As tall as a new row view and half again (44 + 22).
    auto back = std::make_shared<platform::ImageView>(platform::Rect(10, 3, 300, 66));
    cell->contentView()->addSubview(back);

    std::size_t row = indexPath.row >= 0 ? static_cast<std::size_t>(indexPath.row) : 0;
    if (row >= arr_TbContent_.size())
        row = 0;
    const platform::Value& title =
        arr_TbContent_.empty() ? platform::Value::nil() : arr_TbContent_[row]["title"];
    auto label = std::make_shared<platform::Label>(platform::Rect(10, 15.5, 280, 18));
    label->setText(title.isText() ? title.text() : std::string());
    label->setBackgroundColor(platform::Color::clear());
    label->setFont(platform::Font::systemFontOfSize(17));
    back->addSubview(label);
    return cell;
}

double listTitleDisplayTb::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath&) {
    return kRowHeight;
}

void listTitleDisplayTb::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                          const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(arr_TbContent_.size()))
        return;
    auto keep = weak_from_this().lock();  // the delegate may let the table go
    if (auto delegate = delegate_.lock())
        delegate->ListTitleTbSelectSpecificRow(indexPath.row);
}

}  // namespace core
