#pragma once
// How a district list screen's table looks: the height of every row, the separator between
// rows and the table's background. Each list screen states it in one ListLook value beside its
// ListPaging; the row kinds (core/ui/kit/rows/) give their heights.

#include "platform/foundation/Color.h"
#include "platform/ui/TableView.h"

namespace core {

struct ListLook {
    double rowHeight = 44;
    platform::TableViewCellSeparatorStyle separator =
        platform::TableViewCellSeparatorStyle::SingleLine;
    platform::Color background = platform::Color::whiteColor();

    static ListLook of(double rowHeight, platform::TableViewCellSeparatorStyle separator =
                                             platform::TableViewCellSeparatorStyle::SingleLine) {
        ListLook look;
        look.rowHeight = rowHeight;
        look.separator = separator;
        return look;
    }
};

}  // namespace core
