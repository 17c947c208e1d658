#pragma once
// The vacancy row of the talent lists (the recruitment list, the search results and one
// company's jobs): 65 points, a new row view each time with the "whiteground3.png" backing
// (8, 3, 305, 59) holding the job title ("postName", system 14), the company ("companyName",
// Helvetica 11, dark grey, fitted to its text) and the date as the server gives it ("time",
// system 9, grey). No accessory, no selection style. Main thread only.

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace features {

struct JobRow {
    static constexpr double kHeight = 65;

    static std::shared_ptr<platform::TableViewCell> cell(const platform::Value& row);
    // Prepares the texts of rows that will be shown (platform::DrawingPreparation), so the frames
    // that bring them on screen do no text layout and make no glyphs.
    static void prepareTexts(const platform::List& rows);

  private:
    // The job title, the company (fitted to its text) and the date, placed on the backing.
    static std::vector<std::shared_ptr<platform::Label>> textLabels(const platform::Value& row);
};

}  // namespace features
