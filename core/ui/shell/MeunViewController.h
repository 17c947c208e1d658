#pragma once
// The side menu: the left panel of every side-menu container. A home header (" 首页") and one
// row per feature of the home grid, in feature order, with the title and menu image of its
// feature table entry. It opens nothing itself: a row posts
// "popToRoot" (the container pops itself at once) and then "popToFirst" with "pageInfo" =
// row + 1 (the home screen opens that feature on its next appearance); the header posts
// "showRootView" (the container pops itself with animation). Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/shell/FeatureTable.h"
#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Image;
class Label;
class TableView;
}  // namespace platform

namespace core {

class MeunViewController : public platform::ViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
  public:
    static constexpr double kRowHeight = 45;
    static constexpr const char* kCellIdentifier = "CellIdentifier";

    explicit MeunViewController(const FeatureTable& features = FeatureTable::standard());
    ~MeunViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation) override;

    // Table data source and delegate: one section of nine rows, 45 points each.
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // The home header's action.
    void showRootView();
    // What choosing row `row` does (the table's selection handler).
    void didSelectRow(long row);

    std::shared_ptr<platform::Button> addButton(const platform::Rect& frame,
                                                std::shared_ptr<const platform::Image> image,
                                                const std::string& text);
    std::shared_ptr<platform::Label> addLabel(const platform::Rect& frame, const std::string& text,
                                              double fontSize, const platform::Color& color);

    const std::vector<std::string>& titles() const { return list; }
    const std::vector<std::string>& images() const { return listImg; }
    const std::shared_ptr<platform::Button>& homeButton() const { return homeButton_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }

  private:
    // Title and image of each row, from the feature table.
    std::vector<std::pair<std::string, std::string>> rows_;
    std::vector<std::string> list;
    std::vector<std::string> listImg;
    std::shared_ptr<platform::Button> homeButton_;
    std::shared_ptr<platform::TableView> table_;
};

}  // namespace core
