/*
 * Gives the shared directory base class its fixed settings and turns a row index into a pushed
 * text page built from that row's fields.
 */
#include "microblog/directory/QKcompanyInformationController.h"

#include "microblog/directory/QKdetailCompanyInformationViewController.h"
#include "platform/ui/NavigationController.h"

namespace microblog {

QKcompanyInformationController::QKcompanyInformationController()
    : MicroblogDirectoryViewController({"企业微博", "企业信息", false}) {}

void QKcompanyInformationController::selectSpecificRow(int index) {
    const platform::Value* row = rowAt(index);
    auto nav = navigationController();
    // An index without a row, or a screen outside a navigation stack, ends the call with nothing
    // pushed.
    if (!row || !nav)
        return;
    nav->pushViewController(std::make_shared<QKdetailCompanyInformationViewController>(
                                rowText(*row, "detailurl"), rowText(*row, "title")),
                            true);
}

}  // namespace microblog
