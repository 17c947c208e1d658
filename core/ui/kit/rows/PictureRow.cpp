/*
 * Builds a cell with a single remote picture, placed and keyed by the fields of the row
 * description.
 */
#include "core/ui/kit/rows/PictureRow.h"

#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/widgets/UrlImageView.h"
#include "platform/ui/Image.h"

namespace core {

std::shared_ptr<platform::TableViewCell> PictureRow::cell(const platform::Value& row) const {
    auto cell = DistrictListViewController::makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto picture = std::make_shared<UrlImageView>(frame);
    picture->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Aspect fill can exceed the frame: a square picture in the 300 x 167 frame is scaled to 300 x
    // 300, and without clipping 133 points would spill out.
    picture->setClipsToBounds(true);
    picture->setImageWithURL(escapedUrlWithString(row[pictureKey].text()),
                             platform::Image::imageNamed(placeholder));
    cell->contentView()->addSubview(picture);
    return cell;
}

}  // namespace core
