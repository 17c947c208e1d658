#pragma once
// The post page ("帖子正文"): a header with a status badge and a sample post text, three
// empty 70-point rows, and a reply button that opens the reply form. The post it is made with
// is kept but not shown. Main thread only.

#include <memory>
#include <string>

#include "features/forum/ForumTitleBar.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace features {

class QKpostContentDetailViewController final : public platform::ViewController,
                                                public platform::TableViewDataSource,
                                                public platform::TableViewDelegate {
  public:
    static constexpr double kRowHeight = 70;
    // The sample question, shown four times in a row.
    static constexpr const char* kSampleQuestion = "请问云岭路小学什么时候开始招收新生？";

    // `post`: its "url" becomes str_html.
    explicit QKpostContentDetailViewController(platform::Dictionary post = {});
    ~QKpostContentDetailViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void buildContent();
    void goInvitationReturnPage();
    void backToRoot();

    const std::string& str_html() const { return str_html_; }
    void setStr_html(std::string html) { str_html_ = std::move(html); }
    const std::string& titleText() const { return titleText_; }
    void setTitleText(std::string title) { titleText_ = std::move(title); }
    const platform::Dictionary& dic_content() const { return dic_content_; }
    const std::shared_ptr<platform::TableView>& tbView() const { return tbView_; }
    const ForumTitleBar& titleBar() const { return titleBar_; }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

  private:
    std::string str_html_;
    std::string titleText_;
    platform::Dictionary dic_content_;
    std::shared_ptr<platform::TableView> tbView_;
    ForumTitleBar titleBar_;
};

}  // namespace features
