#pragma once
// The base of the two microblog directories (government and company accounts): the InfoList
// rows of one directory, one account a row, each with a button that opens the account's
// timeline on its own service.
//
// The first page is asked on the main loop right after the view has loaded; until its answer
// the screen shows only the waiting overlay, and the table is built with the first answer. A
// first request that brought no answer (failed on its way) takes the overlay down and builds
// nothing. Paging: "&pageNum=10&PageStart=%d" in place of the first page's, the page number 2
// after the first answer, one more after every page that arrived, whatever it brought. Rows
// are 50 points high; a row's button carries the tag row + 100. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/DistrictListViewController.h"

namespace platform {
class Label;
}

namespace microblog {

class customBlogButton;

// What tells the twins apart.
struct MicroblogDirectoryKind {
    std::string title;          // "政务微博" / "企业微博"
    std::string directoryName;  // the InfoList "name": "政务微博" / "企业信息"
    bool stretchedTitleBar;     // "titlebar.png" stretched, else "btitlebar.png"
};

class MicroblogDirectoryViewController : public core::DistrictListViewController,
                                         public core::commonBackDelegate {
  public:
    static constexpr double kRowHeight = 50;
    static constexpr int kButtonTagBase = 100;
    static constexpr const char* kSinaType = "新浪微博";
    static constexpr const char* kTencentType = "腾讯微博";

    static core::ListPaging pagingConvention();

    explicit MicroblogDirectoryViewController(MicroblogDirectoryKind kind);
    ~MicroblogDirectoryViewController() override;

    const MicroblogDirectoryKind& kind() const { return kind_; }
    // The first page's address.
    std::string firstPageUrl() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void didStartRequest();
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void buildTableview();
    // Opens the account of the row whose button is `sender`.
    void goToBlog(const customBlogButton& sender);

    // The page number the next load-more asks for (1 until the first answer).
    int selectNum() const { return answered_ ? pageCounter() : 1; }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    std::string nextPageListAddress() const override;
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;

  private:
    MicroblogDirectoryKind kind_;
    bool answered_ = false;
    std::shared_ptr<platform::Label> titleLabel_;
};

// A row value as text: empty for a missing value or one that is not text.
std::string rowText(const platform::Value& row, const char* key);

}  // namespace microblog
