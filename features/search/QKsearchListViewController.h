#pragma once
// The news hits of a keyword search ("新闻"): title, two lines of abstract, date and thumbnail
// per row; a row opens the hit page. It starts with the first page of hits that the form
// received and the search's address; scrolling to the end reads the following pages of the
// same search asynchronously (page index: PageStart 2, 3, 4, ...; the counter moves only after
// a page that brought rows, and the list never announces its end). Pull-down refresh only
// redraws. Pushed by the search form, with a back button. Main thread only.

#include <memory>
#include <string>

#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/rows/NewsRow.h"

namespace platform {
class Label;
}

namespace features {

class QKsearchListViewController final : public core::DistrictListViewController {
  public:
    static core::ListPaging pagingConvention();
    static core::ListLook look();
    static core::NewsRow::Keys rowKeys();
    static core::NewsRow::Layout rowLayout();

    // initWithContent:url: the hits and the search's address (without paging keys).
    QKsearchListViewController(const platform::List& hits, std::string url);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void buildTableview();
    // Opens the hit page of row `index` (nothing for an index outside the rows).
    void selectSpecificRow(int index);
    // The back button's action: pops the list, animated.
    void backToRoot();

    // The page index the next load-more asks for.
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::string& requestStr() const { return requestStr_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    std::string nextPageListAddress() const override { return requestStr_; }
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;
    void didSelectRow(const platform::Value& row, int index) override;

  private:
    std::string requestStr_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
