#pragma once
// The company profile ("企业介绍"), pushed from the job detail with the company's name: the
// name, the company's nature, size and trade (their values are empty: the answer lists only
// positions), an empty description, and the company's positions as buttons, each opening the
// job detail. It asks Introduce.ashx once; the table comes with the answer, and a request that
// brought no answer leaves the screen empty under its title bar. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class Label;
class TableView;
}  // namespace platform

namespace features {

class QKcompanyProfileViewController final : public platform::ViewController,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate,
                                             public core::commonBackDelegate {
  public:
    static constexpr double kPositionsRowHeight = 240;

    // initWithContent: the company's name.
    explicit QKcompanyProfileViewController(std::string companyName);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void backToRoot();
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void buildTbContent();
    // A position's button: the job detail of the position with the button's tag.
    void workDescrip(platform::Button& button);

    const std::string& str_content() const { return str_content_; }
    const platform::List& arr_postion() const { return arr_postion_; }
    // Set and read by nothing.
    const platform::Dictionary& dic_content() const { return dic_content_; }
    void setDic_content(platform::Dictionary content) { dic_content_ = std::move(content); }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

  private:
    std::shared_ptr<platform::TableViewCell> nameCell() const;
    std::shared_ptr<platform::TableViewCell> factsCell() const;
    std::shared_ptr<platform::TableViewCell> descriptionCell() const;
    std::shared_ptr<platform::TableViewCell> positionsCell();

    std::string str_content_;
    platform::List arr_postion_;
    platform::Dictionary dic_content_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
