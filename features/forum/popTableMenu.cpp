/*
 * Builds one filter menu and turns a tap on an item into a stored row and a callback. The factory
 * fills in the index, the items and the callback before buildMenu reads them. buildMenu and
 * btnClick meet in two places: the defaults key made from the menu index, and the item tags that
 * carry the row. The tap recognizer covers the whole view, so its delegate method has to decline
 * touches that belong to the items.
 */
#include "features/forum/popTableMenu.h"

#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace features {
namespace {

// The menus keep at most ten items.
constexpr int kMaxItems = 10;

}  // namespace

// The position in the list is what gets stored and passed on, so reordering or inserting items
// changes the meaning of earlier choices: a stored 1 in menu 0 stands for "已回复".
std::vector<std::string> popTableMenu::itemsOfMenu(int index) {
    switch (index) {
        case 0:
            return {"全部", "已回复", "未处理", "处理中", "其他"};
        case 1:
            return {"全部", "精华"};
        case 2:
            return {"一天", "两天", "周", "月", "季"};
        default:
            return {};
    }
}

popTableMenu::popTableMenu(const platform::Rect& frame) : platform::View(frame) {}

popTableMenu::~popTableMenu() = default;

// A factory rather than constructor work, because buildMenu calls shared_from_this, which needs a
// shared_ptr that already owns the menu.
std::shared_ptr<popTableMenu> popTableMenu::initWithFrame(const platform::Rect& frame, int index,
                                                          CallbackBlock callback) {
    auto menu = std::make_shared<popTableMenu>(frame);
    menu->setBackgroundColor(platform::Color::clear());
    menu->callbackBlock_ = std::move(callback);
    menu->count_ = index;
    menu->content_ = itemsOfMenu(index);
    menu->tap_ = std::make_shared<platform::TapGestureRecognizer>();
    menu->tap_->setNumberOfTouchesRequired(1);
    menu->tap_->setNumberOfTapsRequired(1);
    menu->tap_->addTarget(menu, &popTableMenu::removeSelf);
    menu->tap_->setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(menu));
    menu->addGestureRecognizer(menu->tap_);
    menu->buildMenu();
    return menu;
}

void popTableMenu::buildMenu() {
    // Starts with no height so that the animation has something to grow: menu 0 with five items
    // ends at 5 x 30 = 150 points.
    itemsView_ = std::make_shared<platform::ImageView>(
        platform::Rect{count_ * kColumnWidth, 0, kColumnWidth, 0});
    itemsView_->setImage(platform::Image::imageNamed("xiala-beijing.png"));
    itemsView_->setUserInteractionEnabled(true);
    addSubview(itemsView_);
    const std::string key = std::to_string(count_);
    const std::int64_t chosen = platform::UserDefaults::standardUserDefaults()->integerForKey(key);
    auto self = std::static_pointer_cast<popTableMenu>(shared_from_this());
    // The closure holds `self` by value, which keeps the menu alive for as long as the closure
    // exists.
    platform::View::animate(kGrowSeconds, [self, chosen] {
        const auto& items = self->content_;
        platform::Rect frame = self->itemsView_->frame();
        frame.size.height = kItemHeight * static_cast<double>(items.size());
        self->itemsView_->setFrame(frame);
        for (int i = 0; i < static_cast<int>(items.size()) && i < kMaxItems; ++i) {
            auto item = platform::Button::buttonWithType(platform::ButtonType::Custom);
            // Each button leaves the top point of its row free: row 2 starts at y 61 and is 29
            // high, ending at 90.
            item->setFrame({0, 1 + kItemHeight * i, kColumnWidth, kItemHeight - 1});
            item->setTitle(items[static_cast<std::size_t>(i)], platform::ControlState::Normal);
            item->setTitleColor(platform::Color::black(), platform::ControlState::Normal);
            item->setTitleColor(platform::Color::red(), platform::ControlState::Highlighted);
            item->setTitleColor(platform::Color::red(), platform::ControlState::Selected);
            item->setTag(kItemTagBase + i);
            item->setSelected(i == chosen);
            item->addTarget(self, &popTableMenu::btnClick, platform::ControlEvents::TouchUpInside);
            auto separator = std::make_shared<platform::ImageView>(platform::Rect{0, 28, 80, 1});
            separator->setImage(platform::Image::imageNamed("xian.png"));
            item->addSubview(separator);
            self->itemsView_->addSubview(item);
        }
    });
}

void popTableMenu::btnClick(platform::Button& sender) {
    auto keep = shared_from_this();  // the callback or the removal may drop the last owner
    // The cast skips tags that have no button, so a menu with two items passes through the same
    // loop.
    for (int i = 0; i < kMaxItems; ++i)
        if (auto item = std::dynamic_pointer_cast<platform::Button>(viewWithTag(kItemTagBase + i)))
            item->setSelected(false);
    sender.setSelected(true);
    // The base tag is a multiple of 100, so the remainder is the row: 200103 gives 3. This holds
    // for rows below 100.
    const std::string row = std::to_string(sender.tag() % 100);
    platform::UserDefaults::standardUserDefaults()->setString(row, std::to_string(count_));
    Slot slots[3];
    if (count_ >= 0 && count_ < 3)
        slots[count_] = row;
    if (callbackBlock_) {
        // Calls a copy, so a callback that replaces callbackBlock_ does not destroy the function
        // while it runs.
        CallbackBlock callback = callbackBlock_;
        callback(slots[0], slots[1], slots[2]);
    }
    removeFromSuperview();
}

void popTableMenu::removeSelf() {
    auto keep = shared_from_this();
    removeFromSuperview();
}

// Walks up from the touched view because the touch may land on a button's child, such as the
// separator. If the touched view is already gone, the loop does not run and the recognizer gets
// the touch.
bool popTableMenu::gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&,
                                                       const platform::Touch& touch) {
    for (auto view = touch.view.lock(); view; view = view->superview())
        if (std::dynamic_pointer_cast<platform::Button>(view))
            return false;
    return true;
}

}  // namespace features
