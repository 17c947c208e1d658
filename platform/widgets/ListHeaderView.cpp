/*
 * Builds the pull-down header in code and registers a factory for it under the layout name. The
 * constructor only sets the opening title and places the spinner; later changes go through the two
 * outlets, which the registered closure connects by name on a new header each time it runs.
 */
#include "platform/widgets/ListHeaderView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"

namespace platform {

ListHeaderView::ListHeaderView() : View(Rect(0, 0, 320, kHeight)) {
    setBackgroundColor(Color::fromRgb24(0xE2E7ED));
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);

    titleLabel_ = std::make_shared<Label>(Rect(0, 20, 320, 20));
    titleLabel_->setText("下拉刷新...");
    titleLabel_->setFont(Font::boldSystemFontOfSize(13));
    titleLabel_->setTextColor(Color::fromRgb24(0x576C89));
    titleLabel_->setShadowColor(Color::white(0.9));
    titleLabel_->setShadowOffset({0, 1});
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);

    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    // Spans x 25 to 45 on the title's own row (20 + 20 + 20 = 60), so a centred title must stay
    // short enough to clear it.
    spinner_->setFrame(Rect(25, 20, 20, 20));

    addSubview(titleLabel_);
    addSubview(spinner_);
}

void ListHeaderView::registerLayout() {
    LayoutRegistry::shared().registerLayout(std::string(kLayoutName), [](LayoutContext& context) {
        auto header = std::make_shared<ListHeaderView>();
        context.connect("titleLabel", header->titleLabel());
        context.connect("activityIndicator", header->activityIndicator());
        return std::vector<std::shared_ptr<View>>{header};
    });
}

}  // namespace platform
