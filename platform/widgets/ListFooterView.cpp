/*
 * Builds the footer row in code and registers a factory for it under the layout name. The
 * constructor puts both children on one centred line, and the registered closure makes a new
 * footer on each call and hands its children to the context as outlets.
 */
#include "platform/widgets/ListFooterView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"

namespace platform {

ListFooterView::ListFooterView() : View(Rect(0, 0, 320, kHeight)) {
    setBackgroundColor(Color::clear());
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);

    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    // Centred in the 320-point row (150 + 20 + 150); the two flexible margins keep it centred when
    // the width changes.
    spinner_->setFrame(Rect(150, 15, 20, 20));
    spinner_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin |
                                  AutoresizingMask::FlexibleRightMargin);

    infoLabel_ = std::make_shared<Label>(Rect(0, 15, 320, 20));
    infoLabel_->setText(kInfoText);
    infoLabel_->setFont(Font::systemFontOfSize(13));
    infoLabel_->setTextColor(Color::fromRgb24(0x576C89));
    infoLabel_->setBackgroundColor(Color::clear());
    infoLabel_->setTextAlignment(TextAlignment::Center);
    infoLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // The label lies over the same middle line as the spinner, so showing both at once would
    // overlap them.
    infoLabel_->setHidden(true);

    addSubview(spinner_);
    addSubview(infoLabel_);
}

void ListFooterView::registerLayout() {
    LayoutRegistry::shared().registerLayout(std::string(kLayoutName), [](LayoutContext& context) {
        auto footer = std::make_shared<ListFooterView>();
        context.connect("activityIndicator", footer->activityIndicator());
        context.connect("infoLabel", footer->infoLabel());
        return std::vector<std::shared_ptr<View>>{footer};
    });
}

}  // namespace platform
