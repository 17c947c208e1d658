#pragma once
// The base of the microblog table cells: class helpers that take a reusable cell of a cell
// class back from a table, or make a new one from the class's layout.
//
// A cell class states `static constexpr const char* kCellIdentifier` (its class name, which is
// also the name of its layout and its reuse identifier) and `static std::shared_ptr<Cell>
// fromLayout()` (a new cell with its views placed and its identifier set). A cell taken back for
// reuse gets reset() first, which does nothing here. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Console.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace microblog {

class DNBaseCell : public platform::TableViewCell {
  public:
    using platform::TableViewCell::TableViewCell;

    // Run on a cell taken back for reuse.
    virtual void reset() {}

    // The identifier of a cell style ("UITableViewCellStyleDefault" ...); none for others.
    static std::string identifierForStyle(int style);

    // The class's identifier (its name), which is also its layout's name.
    template <class Cell>
    static std::string cellIdentifier() {
        return Cell::kCellIdentifier;
    }
    template <class Cell>
    static std::string nibName() {
        return cellIdentifier<Cell>();
    }

    // A reusable cell of the class (after its reset()), else a new one from its layout with
    // the console line `newCellLine`.
    template <class Cell>
    static std::shared_ptr<Cell> cellForTableViewFromNib(
        platform::TableView& table, std::string_view newCellLine = "cell new") {
        if (auto reused = std::dynamic_pointer_cast<Cell>(
                table.dequeueReusableCell(cellIdentifier<Cell>()))) {
            reused->reset();
            return reused;
        }
        platform::console(newCellLine);
        return Cell::fromLayout();
    }

    // A reusable cell with `cellID`, else a new cell of the class in that style.
    template <class Cell>
    static std::shared_ptr<Cell> cellForTableView(platform::TableView& table, int style,
                                                  const std::string& cellID) {
        if (auto reused = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(cellID)))
            return reused;
        return std::make_shared<Cell>(styleOf(style), cellID);
    }
    template <class Cell>
    static std::shared_ptr<Cell> cellForTableView(platform::TableView& table, int style) {
        return cellForTableView<Cell>(table, style, identifierForStyle(style));
    }

  private:
    static platform::TableViewCellStyle styleOf(int style);
};

}  // namespace microblog
