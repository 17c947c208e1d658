#pragma once
// The title row of the district's plain lists (the service hall, the title list): 55 points,
// a disclosure indicator, no highlight, and the row's "title" in the system font 17 at
// (10, 15.5, 280, 18) on a clear 300-point backing at (10, 3). A row without a text title
// shows an empty row. Main thread only.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace core {

struct TitleRow {
    static constexpr double kHeight = 55;

    static std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row);
};

}  // namespace core
