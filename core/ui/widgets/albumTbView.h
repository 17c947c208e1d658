#pragma once
// A ready-made grid of album covers, two to a row (an odd last album is not shown): each cover
// a "photo_pic.png" button over the album's "title" and "num" on a "whiteground.png" backing,
// rows `heightCell` high (140). A tapped cover tells the delegate the album's "id". Main
// thread only.

#include <memory>

#include "core/ui/widgets/AlbumTbSelectRowDelegate.h"
#include "core/ui/widgets/ContentTableView.h"

namespace platform {
class Button;
}

namespace core {

class albumTbView : public ContentTableView {
  public:
    static constexpr double kCellHeight = 140;
    static constexpr int kCoverTagBase = 10000;

    using ContentTableView::ContentTableView;

    // The grid over `albums` (dictionaries), without separator lines or row selection. The
    // type is kept but not used.
    static std::shared_ptr<albumTbView> initwithFrame(const platform::Rect& frame,
                                                      platform::List albums, int type);

    // Not owned.
    std::shared_ptr<AlbumTbSelectRowDelegate> albumtbSDelegate() const { return delegate_.lock(); }
    void setAlbumtbSDelegate(std::weak_ptr<AlbumTbSelectRowDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    int typeOfAlbum() const { return typeOfAlbum_; }
    void setTypeOfAlbum(int type) { typeOfAlbum_ = type; }
    int heightCell() const { return heightCell_; }
    void setHeightCell(int height) { heightCell_ = height; }

    // A cover button: the album of its tag (10000 + index) goes to the delegate; a tag
    // outside the albums tells nobody.
    void touchBtn(platform::Button& sender);

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

  private:
    std::weak_ptr<AlbumTbSelectRowDelegate> delegate_;
    int typeOfAlbum_ = 0;
    int heightCell_ = 0;
};

}  // namespace core
