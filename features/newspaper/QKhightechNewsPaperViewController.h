#pragma once
// The district newspaper (feature 7, "高新区报"): one row per newspaper page, "第%@版%@", with
// a button that downloads the page's PDF file, pauses and continues the download, and opens
// the page in the page viewer once its file is in Documents.
//
// Paging: page index; the first page comes from the newspaper list model, the next ones ask
// PageStart 2, 3, ... and the counter moves only after a page that brought rows; the list stops
// offering more once it holds 51 rows. An answer with an error value other than 0, or no answer
// at all, leaves the screen without a table.
//
// Downloads run in the application's download manager (NewspaperDownloadManager.h), one at a
// time: a tap on a row whose file exists opens the page, also while another page downloads; a
// tap on another row while one downloads is ignored; a tap on the downloading row pauses it; a
// tap on a row otherwise starts or continues its page. The screen only shows the manager's
// state, so leaving it never stops a download, and a row built again (scrolled back, reloaded,
// the screen opened anew) shows whether its page runs, is paused or is in place.
//
// Views of row r, found again by tag: the progress area (r + 6000), its bar (r + 4000) and
// size label (r + 8000), and the download button (r + 5000). Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "features/newspaper/NewspaperDownloadObserver.h"

namespace platform {
class Label;
class View;
}  // namespace platform

namespace features {

class DownBtn;
class NewspaperDownloadManager;

class QKhightechNewsPaperViewController final : public core::DistrictListViewController,
                                                public core::commonBackDelegate,
                                                public NewspaperDownloadObserver {
  public:
    static constexpr int kProgressBarTag = 4000;
    static constexpr int kButtonTag = 5000;
    static constexpr int kProgressAreaTag = 6000;
    static constexpr int kSizeLabelTag = 8000;
    static constexpr double kRowHeight = 50;
    static constexpr std::size_t kStopAtRows = 51;

    static core::ListPaging pagingConvention();
    static core::ListLook look();

    // `downloads` null: the application's manager.
    explicit QKhightechNewsPaperViewController(
        std::shared_ptr<NewspaperDownloadManager> downloads = nullptr);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    void initTableView();
    // The action of every row's button.
    void beginDownload(DownBtn& button);

    void pageDownloadProgressed(const PageDownloadProgress& progress) override;
    void pageDownloadFinished(const std::string& fileName) override;
    void pageDownloadFailed(const std::string& fileName, const std::string& reason) override;

    int pageIndex() const { return pageCounter(); }
    const platform::List& cellArrContent() const { return rows(); }
    const std::shared_ptr<NewspaperDownloadManager>& downloads() const { return downloads_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    // The row index of the first row whose page has this file name, or -1.
    int rowIndexOfFile(const std::string& fileName) const;

  protected:
    std::string nextPageListAddress() const override;
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;

  private:
    // Shows the progress of row `index` in its views, when they are on screen.
    void showProgress(int index, const PageDownloadProgress& progress);
    // The same in the progress area `area` of row `index`.
    void showProgressIn(platform::View* area, int index, const PageDownloadProgress& progress);
    void showButtonImage(int index, const char* image);
    void setProgressAreaShown(int index, bool shown);

    std::shared_ptr<NewspaperDownloadManager> downloads_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
