/*
 * Builds a fresh waiting box for each call and finds it again by its tag alone, so callers keep no
 * pointer to it. Every show needs a removal of its own, since one removal takes away one box.
 */
#include "core/ui/kit/WaitView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace core {

using platform::Color;
using platform::Rect;

void showWaitView(const std::shared_ptr<platform::View>& view) {
    if (!view)
        return;
    auto spinner = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::WhiteLarge);
    spinner->setFrame(Rect(0, 0, 100, 100));
    spinner->startAnimating();

    auto label = std::make_shared<platform::Label>(Rect(10, 75, 80, 20));
    label->setText("请稍候...");
    label->setTextColor(Color::whiteColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::systemFontOfSize(15));
    label->setBackgroundColor(Color::clear());

    // The place is fixed for a view 320 points wide: 110 + 100 leaves 110 on the right, so the box
    // is centred there and off centre on other widths.
    auto box = std::make_shared<platform::View>(Rect(110, 190, 100, 110));
    box->setBackgroundColor(Color::black());
    box->setAlpha(0.5);
    box->addSubview(spinner);
    box->addSubview(label);
    box->setTag(kWaitViewTag);

    view->addSubview(box);
    view->bringSubviewToFront(box.get());
}

void removeWaitView(const std::shared_ptr<platform::View>& view) {
    if (!view)
        return;
    if (auto box = view->viewWithTag(kWaitViewTag))
        box->removeFromSuperview();
}

}  // namespace core
