/*
 * Builds a vacancy's three labels in one place and uses them twice: cell lays them on the picture
 * of a new row, while prepareTexts hands the same building step to the drawing preparation ahead
 * of time. Because both go through textLabels, a change of font, frame or text made there reaches
 * the prepared labels and the shown ones together.
 */
#include "features/talent/JobRow.h"

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "platform/ui/DrawingPreparation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace features {

using platform::Color;
using platform::Rect;

std::vector<std::shared_ptr<platform::Label>> JobRow::textLabels(const platform::Value& row) {
    auto post = core::createLabel({10, 12, 280, 14}, row["postName"].text(), 14, Color::black());

    auto company = std::make_shared<platform::Label>(Rect{10, 35, 200, 11});
    company->setText(row["companyName"].text());
    company->setTextColor(Color::darkGray());
    company->setFont(platform::Font::fontWithName("Helvetica", 11));
    company->setNumberOfLines(0);
    company->setTextAlignment(platform::TextAlignment::Left);
    company->setBackgroundColor(Color::clear());
    // Fitting comes last because the size depends on the text, the font and the line count set
    // above; zero lines means no line limit.
    company->sizeToFit();

    auto time = core::createLabel({220, 35, 200, 15}, row["time"].text(), 9, Color::gray());
    return {post, company, time};
}

void JobRow::prepareTexts(const platform::List& rows) {
    // Each closure holds its row by value, so it does not refer to the list when it runs later.
    for (const platform::Value& row : rows)
        platform::DrawingPreparation::prepareLater([row] { return textLabels(row); });
}

std::shared_ptr<platform::TableViewCell> JobRow::cell(const platform::Value& row) {
    auto cell = core::DistrictListViewController::makeRowCell();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(platform::Font::fontWithName("楷体", 6));

    auto backing = std::make_shared<platform::ImageView>(Rect{8, 3, 305, 59});
    backing->setImage(platform::Image::imageNamed("whiteground3.png"));
    cell->contentView()->addSubview(backing);

    for (const auto& label : textLabels(row))
        backing->addSubview(label);
    return cell;
}

}  // namespace features
