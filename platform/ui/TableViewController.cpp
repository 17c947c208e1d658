/*
 * Gives a controller a table for its view and wires the two together. The table comes from a
 * layout's outlets, from setTableView, or from loadView, which makes one when no layout is named.
 * On these routes adopt puts the controller into whichever of the data source and delegate slots
 * is empty. viewWillAppear then lays the table out and clears its selection if asked to.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace platform {

TableViewController::TableViewController(TableViewStyle style) : style_(style) {}

TableViewController::TableViewController(std::string layoutName)
    : ViewController(std::move(layoutName)) {}

TableViewController::~TableViewController() = default;

std::shared_ptr<TableView> TableViewController::tableView() {
    return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::setTableView(std::shared_ptr<TableView> table) {
    if (table)
        adopt(*table);
    // The move empties `table`, so adopting has to come before it. A null table skips adopt and is
    // still passed on.
    setView(std::move(table));
}

// Fills only empty slots, so a data source or delegate set beforehand stays. The pointers made
// here share the controller's ownership count but point at its base classes.
void TableViewController::adopt(TableView& table) {
    auto self = weak_from_this().lock();
    if (!self)
        return;  // not shared yet: loadView wires it later
    if (!table.dataSource())
        table.setDataSource(
            std::shared_ptr<TableViewDataSource>(self, static_cast<TableViewDataSource*>(this)));
    if (!table.tableDelegate())
        table.setDelegate(
            std::shared_ptr<TableViewDelegate>(self, static_cast<TableViewDelegate*>(this)));
}

void TableViewController::loadView() {
    if (!nibName().empty()) {
        ViewController::loadView();
        if (auto table = std::dynamic_pointer_cast<TableView>(view()))
            adopt(*table);
        return;
    }
    auto table = std::make_shared<TableView>(Screen::main().applicationFrame(), style_);
    table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    adopt(*table);
    setView(std::move(table));
}

void TableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto table = std::dynamic_pointer_cast<TableView>(view());
    if (!table)
        return;
    table->layoutIfNeeded();  // reads the data the first time
    if (clearsSelection_) {
        if (auto selected = table->indexPathForSelectedRow())
            table->deselectRowAtIndexPath(*selected, animated);
    }
}

bool TableViewController::setOutlet(std::string_view name, const std::shared_ptr<View>& object) {
    if (name == "tableView") {
        if (auto table = std::dynamic_pointer_cast<TableView>(object)) {
            setTableView(table);
            return true;
        }
        // A "tableView" outlet that is no table is refused here, while a "view" outlet goes on to
        // the base class whatever its type.
        return false;
    }
    if (name == "view") {
        if (auto table = std::dynamic_pointer_cast<TableView>(object))
            adopt(*table);
    }
    return ViewController::setOutlet(name, object);
}

// A subclass that returns rows here without overriding the cell operation below gets empty rows,
// as that one answers null.
int TableViewController::tableViewNumberOfRowsInSection(TableView&, int) {
    return 0;
}

std::shared_ptr<TableViewCell> TableViewController::tableViewCellForRowAtIndexPath(
    TableView&, const IndexPath&) {
    return nullptr;
}

}  // namespace platform
