#pragma once
// The article page of the public article lists: the list's title in the title bar, the row's
// title and its "date" exactly as the server sent it (time of day included) over a web view of
// the row's "url" reaching the bottom of the view; otherwise as the service hall's item page.
// Main thread only.

#include <string>

#include "core/ui/kit/RowArticlePageViewController.h"
#include "platform/foundation/Value.h"

namespace features {

class PublicArticlePageViewController : public core::RowArticlePageViewController {
  public:
    static core::ArticlePageStyle style(std::string listTitle);

    // initWithContent: a copy of the row.
    PublicArticlePageViewController(std::string listTitle, const platform::Dictionary& row);
};

}  // namespace features
