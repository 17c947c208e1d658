/*
 * Builds a news cell in one pass: textLabels makes the three labels, cell puts them on a backing
 * image and adds the thumbnail last. prepareTexts hands the same label builder to the platform's
 * drawing preparation. Passing both the same keys and layout keeps the prepared texts equal to the
 * ones shown.
 */
#include "core/ui/kit/rows/NewsRow.h"

#include <cstdio>

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/ServerDate.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/widgets/UrlImageView.h"
#include "platform/foundation/Console.h"
#include "platform/ui/DrawingPreparation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace core {

using platform::Color;
using platform::Rect;

std::vector<std::shared_ptr<platform::Label>> NewsRow::textLabels(const platform::Value& row,
                                                                  const Keys& keys,
                                                                  const Layout& layout) {
    auto title =
        createLabel({10, 5, layout.textWidth, 14}, row[keys.title].text(), 14, Color::black());

    // The height of 20 is a starting value. sizeToFit replaces it, and comes last because the
    // measure depends on the text, the font and the line limit.
    auto abstract = std::make_shared<platform::Label>(Rect{10, 23, layout.textWidth, 20});
    abstract->setText(row[keys.abstract].text());
    abstract->setTextColor(Color::darkGray());
    abstract->setFont(platform::Font::fontWithName("Helvetica", 11));
    abstract->setTextAlignment(platform::TextAlignment::Left);
    abstract->setNumberOfLines(2);
    abstract->setBackgroundColor(Color::clear());
    abstract->sizeToFit();

    auto date =
        createLabel({10, 50, layout.textWidth, 15}, shownDateFromServerDate(row[keys.date].text()),
                    layout.dateFontSize, Color::gray());
    return {title, abstract, date};
}

// The closure holds copies of the row, keys and layout because it may run after the caller's list
// is gone. Keys copies just its pointers, so the key strings must outlive the preparation, as
// literals do.
void NewsRow::prepareTexts(const platform::List& rows, const Keys& keys, const Layout& layout) {
    for (const platform::Value& row : rows)
        platform::DrawingPreparation::prepareLater(
            [row, keys, layout] { return textLabels(row, keys, layout); });
}

std::shared_ptr<platform::TableViewCell> NewsRow::cell(const platform::Value& row,
                                                       const Keys& keys) {
    return cell(row, keys, Layout());
}

std::shared_ptr<platform::TableViewCell> NewsRow::cell(const platform::Value& row, const Keys& keys,
                                                       const Layout& layout) {
    auto cell = DistrictListViewController::makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    if (layout.disclosureIndicator)
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);

    auto background = std::make_shared<platform::ImageView>(layout.backing);
    background->setImage(platform::Image::imageNamed("whiteground3.png"));
    cell->contentView()->addSubview(background);

    auto labels = textLabels(row, keys, layout);
    // Index 1 is the abstract, so this relies on the order in which textLabels returns its labels.
    char fitted[32];
    std::snprintf(fitted, sizeof fitted, "%f", labels[1]->frame().height());
    platform::console(fitted);
    for (const auto& label : labels)
        background->addSubview(label);

    auto thumbnail = std::make_shared<UrlImageView>(layout.thumbnail);
    thumbnail->setImageWithURL(escapedUrlWithString(row[keys.picture].text()),
                               platform::Image::imageNamed("acquiescent_pic.png"));
    // The frame counts from its parent's origin: (220, 7) on the content view would show at (230,
    // 10) on a backing that stands at (10, 3). A layout that changes the parent must restate the
    // thumbnail's frame.
    if (layout.thumbnailOnBacking)
        background->addSubview(thumbnail);
    else
        cell->contentView()->addSubview(thumbnail);
    return cell;
}

}  // namespace core
