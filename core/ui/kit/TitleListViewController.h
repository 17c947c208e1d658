#pragma once
// A list screen of title rows (TitleRow) whose rows open article pages: an index beyond the
// rows shows the first row, and a row pushes the page the screen makes for it, animated. The
// table covers the whole view; each buildTableview() lays a new one over any earlier one.
// Main thread only.

#include <memory>

#include "core/ui/kit/DistrictListViewController.h"
#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}

namespace core {

class TitleListViewController : public DistrictListViewController {
  public:
    using DistrictListViewController::DistrictListViewController;

    // A new table over the whole view, over any earlier one.
    void buildTableview();
    // Opens the article page of row `index` (nothing for an index outside the rows).
    void selectSpecificRow(int index);

  protected:
    // A new article page for `row`.
    virtual std::shared_ptr<platform::ViewController> articlePage(
        const platform::Dictionary& row) const = 0;

    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;
    // An index beyond the rows shows the first row.
    std::shared_ptr<platform::TableViewCell> cellForMissingRow(int index) override;
    void didSelectRow(const platform::Value& row, int index) override;
};

}  // namespace core
