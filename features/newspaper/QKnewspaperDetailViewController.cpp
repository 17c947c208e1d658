/*
 * Displays one PDF file from a path given at construction. Loading happens once, in viewDidLoad,
 * which reads the file, builds the page view and adds it; the title bar is set up separately on
 * each appearance. Both failure paths log to the console and return early, leaving pageView_ null.
 */
#include "features/newspaper/QKnewspaperDetailViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/media/PdfView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace features {

QKnewspaperDetailViewController::QKnewspaperDetailViewController(std::string filePath,
                                                                 std::string title)
    : filePath_(std::move(filePath)), titleStr_(std::move(title)) {}

void QKnewspaperDetailViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The bar's back button pops the viewer, as backToRoot does.
    titleLabel_ =
        core::showPushedTitleBar(*this, titleStr_, core::PushedTitleBarStyle::stretched(20)).title;
}

void QKnewspaperDetailViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKnewspaperDetailViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    platform::console(filePath_);
    // The page view is 44 points shorter than the view, so a view 460 high gives it 416.
    const platform::Rect frame{0, 0, 320, view()->bounds().height() - 44};
    auto contents = platform::readFile(filePath_);
    if (!contents) {
        platform::console("读取报纸文件失败: " + contents.error());
        return;
    }
    platform::Bytes bytes(contents->begin(), contents->end());
    // A null result means the bytes were read but did not form a usable PDF, a different case from
    // the read error above.
    pageView_ = platform::PdfView::viewWithData(bytes, frame);
    if (!pageView_) {
        platform::console("报纸文件不是可读的PDF: " + filePath_);
        return;
    }
    pageView_->setUserInteractionEnabled(true);
    pageView_->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(pageView_);
}

}  // namespace features
