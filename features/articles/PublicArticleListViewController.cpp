#include "features/articles/PublicArticleListViewController.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/kit/rows/TitleRow.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace features {

core::ListPaging PublicArticleListViewController::pagingConvention() {
    return core::ListPaging::of(core::ListPaging::Start::Offset, 1,
                                core::ListPaging::Advance::WithRows);
}

core::ListLook PublicArticleListViewController::look() {
    return core::ListLook::of(core::TitleRow::kHeight);
}

PublicArticleListViewController::PublicArticleListViewController(PublicArticleListManner manner)
    : DistrictListViewController(pagingConvention(), look()), manner_(std::move(manner)) {}

void PublicArticleListViewController::viewWillAppear(bool animated) {
    DistrictListViewController::viewWillAppear(animated);
    titleLabel_ =
        core::showPushedTitleBar(*this, manner_.title, core::PushedTitleBarStyle::stretched())
            .title;
    if (manner_.whiteBackground)
        view()->setBackgroundColor(platform::Color::whiteColor());
}

void PublicArticleListViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void PublicArticleListViewController::viewDidLoad() {
    DistrictListViewController::viewDidLoad();
    resetPageCounter();
    if (manner_.waitsForAnswer)
        core::showWaitView(view());
    askFirstPage();
    if (manner_.tableAtOnce)
        buildTableview();
}

void PublicArticleListViewController::doFinished(const platform::Value& code,
                                                 const platform::Value&,
                                                 const platform::Value& data) {
    if (manner_.waitsForAnswer)
        core::removeWaitView(view());
    // No answer came (nothing arrived, or it was not JSON): the list stays as it is.
    if (code.isNil())
        return;
    setRowsFromData(data);
    buildTableview();
}

void PublicArticleListViewController::buildTableview() {
    view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
}

std::shared_ptr<platform::TableViewCell> PublicArticleListViewController::cellForRow(
    const platform::Value& row, int) {
    return core::TitleRow::cell(row);
}

std::shared_ptr<platform::TableViewCell> PublicArticleListViewController::cellForMissingRow(int) {
    return rows().empty() ? makeRowCell() : core::TitleRow::cell(rows().front());
}

void PublicArticleListViewController::didSelectRow(const platform::Value&, int index) {
    selectSpecificRow(index);
}

void PublicArticleListViewController::selectSpecificRow(int index) {
    const platform::Value* row = rowAt(index);
    if (!row)
        return;
    auto page = articlePage(row->dictionary());
    if (auto nav = navigationController())
        nav->pushViewController(page, true);
}

}  // namespace features
