#pragma once
// A picture row: the picture at the row's address filling a frame of the row (aspect fill,
// clipped), with a placeholder until it arrives. The album grid and the photo lists state
// their own height, frame, key and placeholder. Main thread only.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewCell.h"

namespace core {

struct PictureRow {
    double height = 177;
    platform::Rect frame{10, 5, 300, 167};
    const char* pictureKey = "picurl";
    const char* placeholder = "acquiescent_pic.png";

    std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row) const;
};

}  // namespace core
