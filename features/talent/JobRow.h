#pragma once
// The vacancy row of the talent lists (the recruitment list, the search results and one
// company's jobs): 65 points, a new row view each time with the "whiteground3.png" backing
// (8, 3, 305, 59) holding the job title ("postName", system 14), the company ("companyName",
// Helvetica 11, dark grey, fitted to its text) and the date as the server gives it ("time",
// system 9, grey). No accessory, no selection style. Main thread only.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace features {

struct JobRow {
    static constexpr double kHeight = 65;

    static std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row);
};

}  // namespace features
