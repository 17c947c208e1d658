/*
 * Runs a paged list of article titles whose variations come from the manner given at construction.
 * Loading the view resets the paging and asks for the first page; doFinished then takes the
 * answer, stores the rows and builds the table. The title bar is set up again at each appearance.
 */
#include "features/articles/PublicArticleListViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/kit/rows/TitleRow.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace features {

core::ListPaging PublicArticleListViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::Offset, 1,
                                core::ListPaging::Advance::WithRows);
}

core::ListLook PublicArticleListViewController::look() {
    return core::ListLook::of(core::TitleRow::kHeight);
}

PublicArticleListViewController::PublicArticleListViewController(PublicArticleListManner manner)
    : TitleListViewController(pagingConvention(), look()), manner_(std::move(manner)) {}

void PublicArticleListViewController::viewWillAppear(bool animated) {
    TitleListViewController::viewWillAppear(animated);
    titleLabel_ =
        core::showPushedTitleBar(*this, manner_.title, core::PushedTitleBarStyle::stretched())
            .title;
    if (manner_.whiteBackground)
        view()->setBackgroundColor(platform::Color::whiteColor());
}

void PublicArticleListViewController::backToRoot() {
    // Pops one screen, so the user returns to the one just below this.
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void PublicArticleListViewController::viewDidLoad() {
    TitleListViewController::viewDidLoad();
    resetPageCounter();
    // The wait view goes up before the request, so that doFinished finds it even if the answer
    // comes at once.
    if (manner_.waitsForAnswer)
        core::showWaitView(view());
    askFirstPage();
    // Without this flag the table first appears with an answer, in doFinished.
    if (manner_.tableAtOnce)
        buildTableview();
}

void PublicArticleListViewController::doFinished(const platform::Value& code,
                                                 const platform::Value&,
                                                 const platform::Value& data) {
    // This comes before the nil check, so a failed request takes the wait view away too.
    if (manner_.waitsForAnswer)
        core::removeWaitView(view());
    // No answer came (nothing arrived, or it was not JSON): the list stays as it is.
    if (code.isNil())
        return;
    setRowsFromData(data);
    buildTableview();
}

}  // namespace features
