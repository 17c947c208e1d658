#pragma once
// The photos of a list, one under another, each large with its caption; a photo opens full
// screen in the picture viewer and a tap there closes it. Pushed by its opener, with a back
// button. Two modes, fixed at creation:
//
//  - album mode (initWithId): the photos of one district album, opened from an album cover of
//    the district impression; the screen asks the album's first page itself when its view
//    loads (waiting overlay until the answer);
//  - search mode (initWithdata / searchResults): the pictures a keyword search found, opened
//    by the search form with the first page of hits already in hand. The hits show at once,
//    with no overlay, and the screen sends nothing when it opens; only a pull past the end
//    asks the search's address for the following pages.
//
// The opener sets the title (setName: the album's name or the search keyword) before pushing.
// Paging: page index, the counter moves before every read, so the pulls ask PageStart 2, 3,
// 4, ... one more each time, also after a page without rows (a read that fails on its way
// asks the same page again). The viewer is made on the first tap and reused. Main thread only.

#include <memory>
#include <string>

#include "core/models/commonBackDelegate.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/widgets/ImageBrowserDelegate.h"
#include "core/ui/widgets/SynchronousPictureReader.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace core {
class ImageBrowser;
}

namespace features {

class albumViewController final : public core::DistrictListViewController,
                                  public core::secondAlbumDelegate,
                                  public core::ImageBrowserDelegate {
  public:
    static constexpr double kRowHeight = 177;

    static core::ListPaging pagingConvention();
    static core::ListLook look();

    // Album mode: the photos of album `albumId`.
    static std::shared_ptr<albumViewController> initWithId(int albumId);
    // Search mode: `hits` (the search's first page of picture rows, each with "url" and
    // "title") shown at once; `searchUrl` is the search's query address without paging keys,
    // asked with "&pageNum=10&PageStart=%d" for the following pages. Nothing is sent on opening.
    static std::shared_ptr<albumViewController> initWithdata(platform::List hits,
                                                             std::string searchUrl);
    // Search mode with its title: initWithdata followed by setName(keyword).
    static std::shared_ptr<albumViewController> searchResults(platform::List hits,
                                                              std::string searchUrl,
                                                              std::string keyword);

    albumViewController(bool issearch, int count, platform::List hits, std::string searchUrl);

    // The title shown in the title bar; set before the push.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void secondAlbumdoFinished(const platform::Value& code, const platform::Value& message,
                               const platform::Value& data) override;
    void buildTableview();
    // The photo's button: the photo of the button's tag full screen.
    void showBigImage(platform::Button& button);
    // Opens photo `index` full screen (nothing for an index outside the photos).
    void showBigImageAt(int index);

    bool issearch() const { return issearch_; }
    int count() const { return count_; }
    const std::string& searchUrl() const { return searchUrl_; }
    // The page counter: 1 when the view loads, raised before each next-page read.
    int selectNum() const { return pageCounter(); }
    const platform::List& arr_content() const { return rows(); }
    const std::shared_ptr<core::ImageBrowser>& browserView() const { return browserView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  protected:
    std::string nextPageListAddress() const override;
    std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                        int index) override;

  private:
    bool issearch_;
    int count_;
    platform::List array_;
    std::string searchUrl_;
    std::string name_;
    std::shared_ptr<core::ImageBrowser> browserView_;
    std::shared_ptr<platform::Label> titleLabel_;
    core::SynchronousPictureReader pictures_;
};

}  // namespace features
