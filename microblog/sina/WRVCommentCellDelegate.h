#pragma once
// What a comment row tells its owner: its reply button was pressed. Main thread only.

#include "platform/ui/IndexPath.h"

namespace microblog {

class WRVCommentCell;

class WRVCommentCellDelegate {
  public:
    virtual ~WRVCommentCellDelegate() = default;
    virtual void commentCellDidSelect(WRVCommentCell& cell,
                                      const platform::IndexPath& indexPath) = 0;
};

}  // namespace microblog
