/*
 * Loads one directory of microblog accounts and lists them, each with a button leading to its
 * timeline. Loading the view schedules didStartRequest(), whose answer arrives in doFinished();
 * that stores the rows and only then builds the table. The flag answered_ separates the time
 * before the first answer from the time after it. A tapped button leads back to its row through
 * its tag, and its blog type picks the factory in MicroblogAccountScreens that makes the screen to
 * push.
 */
#include "microblog/directory/MicroblogDirectoryViewController.h"

#include "core/models/QKnetSpearkerListModel.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "microblog/directory/MicroblogAccountScreens.h"
#include "microblog/directory/customBlogButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace microblog {

std::string rowText(const platform::Value& row, const char* key) {
    const platform::Value& value = row[key];
    return value.isText() ? value.text() : std::string();
}

// Static, because the constructor calls it to make an argument for the base class, before this
// object's own members exist.
core::ListPaging MicroblogDirectoryViewController::pagingConvention() {
    core::ListPaging paging = core::ListPaging::of(core::ListPaging::Start::PageIndex, 2,
                                                   core::ListPaging::Advance::AfterFetch);
    paging.keys = core::ListPaging::Keys::Replace;
    return paging;
}

MicroblogDirectoryViewController::MicroblogDirectoryViewController(MicroblogDirectoryKind kind)
    : DistrictListViewController(pagingConvention(), core::ListLook::of(kRowHeight)),
      kind_(std::move(kind)) {}

MicroblogDirectoryViewController::~MicroblogDirectoryViewController() {
    // Drops a first request that is still waiting on the main loop when the screen goes.
    platform::RunLoop::main().cancelPerforms(this);
}

std::string MicroblogDirectoryViewController::firstPageUrl() const {
    return core::QKnetSpearkerListModel::address(kind_.directoryName);
}

std::string MicroblogDirectoryViewController::nextPageListAddress() const {
    return firstPageUrl();
}

void MicroblogDirectoryViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    mutableRows().clear();
    // Cleared together with the rows and the page counter, so that a view loaded again starts
    // afresh; with the flag left set, doFinished() would ignore the new answer.
    answered_ = false;
    resetPageCounter();
    // The first request goes out once the view has loaded, without holding up its loading.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    // The captured this is used only if the weak pointer still locks, which shows that the screen
    // is alive.
    platform::RunLoop::main().performAfterDelay(this, "didStartRequest", 0, [weak, this] {
        if (weak.lock())
            didStartRequest();
    });
}

void MicroblogDirectoryViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    // Done at each appearance, as a pushed account screen puts its own title on the same
    // navigation bar.
    titleLabel_ = core::showFeatureTitleBar(*this, kind_.title);
    titleLabel_->setBackgroundColor(platform::Color::clear());
    if (auto nav = navigationController(); nav && kind_.stretchedTitleBar) {
        if (auto image = platform::Image::imageNamed("titlebar.png"))
            nav->navigationBar()->setBackgroundImage(
                image->resizableImageWithCapInsets({0, 0, 8, 0}));
    }
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void MicroblogDirectoryViewController::didStartRequest() {
    core::showWaitView(view());
    // shared_from_this() needs the screen to be owned by a shared_ptr, so the request cannot be
    // started from the constructor.
    auto self = std::static_pointer_cast<MicroblogDirectoryViewController>(shared_from_this());
    core::QKnetSpearkerListModel::instance()->requestForData(0, {}, {}, firstPageUrl(),
                                                             platform::Dictionary{}, self);
}

void MicroblogDirectoryViewController::doFinished(const platform::Value& code,
                                                  const platform::Value& message,
                                                  const platform::Value& data) {
    // Comes before the early returns, so the overlay goes away on failed and repeated answers too.
    core::removeWaitView(view());
    // A request that brought no answer is no first page.
    if (code.isNil() && message.isNil() && data.isNil())
        return;
    // A second answer would append its rows to the first ones and put another table over the
    // existing one.
    if (answered_)
        return;
    answered_ = true;
    resetPageCounter();
    // Entries that are not dictionaries are left out. With no rows at all the table is still
    // built, just empty.
    for (const platform::Value& row : core::rowDictionaries(data))
        mutableRows().push_back(row);
    buildTableview();
}

void MicroblogDirectoryViewController::buildTableview() {
    auto table = makeTable({0, 0, 320, view()->bounds().height()});
    table->setBackgroundView(nullptr);
    view()->addSubview(table);
}

std::shared_ptr<platform::TableViewCell> MicroblogDirectoryViewController::cellForRow(
    const platform::Value& row, int index) {
    auto cell = makeRowCell();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundView(
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("di.png")));

    // Centred in the 50-point row: 16 above, 18 of label, 16 below. The button below spans 238 to
    // 320, the full height at the table's right edge.
    auto label = std::make_shared<platform::Label>(platform::Rect{15, 16, 180, 18});
    label->setFont(platform::Font::systemFontOfSize(17));
    label->setBackgroundColor(platform::Color::clear());
    label->setText(rowText(row, "title"));
    cell->contentView()->addSubview(label);

    auto button = std::make_shared<customBlogButton>(platform::Rect{238, 0, 82, 50});
    // The tag carries the row index to goToBlog(): row 3 gets 103, and 103 - 100 gives 3 again.
    button->setTag(index + kButtonTagBase);
    std::string type = rowText(row, "type");
    // Any other type, or a missing one, leaves the button without an image and with the blog type
    // it was constructed with.
    if (type == kSinaType) {
        button->setImage(platform::Image::imageNamed("bt_sina_blog_n.png"),
                         platform::ControlState::Normal);
        button->setBlogType(customBlogButton::kSina);
    } else if (type == kTencentType) {
        button->setImage(platform::Image::imageNamed("bt_tencent_blog_n.png"),
                         platform::ControlState::Normal);
        button->setBlogType(customBlogButton::kTencent);
    }
    // Held weakly because the button sits inside the screen's own view; a strong pointer in its
    // action would keep the screen alive in a cycle.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    button->addAction(
        [weak](platform::Control& sender) {
            auto self = std::static_pointer_cast<MicroblogDirectoryViewController>(weak.lock());
            // The cast holds because this action is added only to the customBlogButton made above.
            if (self)
                self->goToBlog(static_cast<const customBlogButton&>(sender));
        },
        platform::ControlEvents::TouchUpInside, this);
    cell->contentView()->addSubview(button);
    return cell;
}

void MicroblogDirectoryViewController::goToBlog(const customBlogButton& sender) {
    // The row is looked up at the time of the tap. A tag that matches no row, or a screen outside
    // a navigation stack, makes the tap do nothing.
    const platform::Value* row = rowAt(sender.tag() - kButtonTagBase);
    auto nav = navigationController();
    if (!row || !nav)
        return;
    const MicroblogAccountScreens& screens = MicroblogAccountScreens::shared();
    std::shared_ptr<platform::ViewController> screen;
    // Sina accounts are opened by "weiboname" and not by the title shown in the row. An empty
    // factory leaves screen null, and nothing is pushed.
    if (sender.blogType() == customBlogButton::kSina && screens.sina)
        screen = screens.sina(rowText(*row, "weiboname"));
    else if (sender.blogType() == customBlogButton::kTencent && screens.tencent)
        screen = screens.tencent(rowText(*row, "title"), rowText(*row, "id"));
    if (screen)
        nav->pushViewController(screen, true);
}

}  // namespace microblog
