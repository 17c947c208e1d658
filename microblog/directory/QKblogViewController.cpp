/*
 * Shows a plain table under a pushed title bar, with a fixed number of equally high rows. The
 * cells come straight from the row factory shared with the district lists and get no content here,
 * so the index path plays no part.
 */
#include "microblog/directory/QKblogViewController.h"

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace microblog {

QKblogViewController::QKblogViewController() {
    // Read once at construction; a later change of the setting does not reach a screen that
    // already exists.
    setTitle(core::currentSettings().company_blog_title);
}

void QKblogViewController::viewDidLoad() {
    TableViewController::viewDidLoad();
    setClearsSelectionOnViewWillAppear(false);
    // Replaces the base's table with a plain one, 320 points wide and as high as the view at load
    // time.
    setTableView(std::make_shared<platform::TableView>(
        platform::Rect{0, 0, 320, view()->bounds().height()}, platform::TableViewStyle::Plain));
}

void QKblogViewController::viewWillAppear(bool animated) {
    TableViewController::viewWillAppear(animated);
    core::showPushedTitleBar(*this, title());
}

void QKblogViewController::backToFaController() {
    // Does nothing when the screen is not in a navigation stack.
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

int QKblogViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return kRows;
}

std::shared_ptr<platform::TableViewCell> QKblogViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&) {
    return core::DistrictListViewController::makeRowCell();
}

double QKblogViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                              const platform::IndexPath&) {
    return kRowHeight;
}

}  // namespace microblog
