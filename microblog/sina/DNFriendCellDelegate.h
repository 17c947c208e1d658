#pragma once
// What an account row tells its owner: its follow button was pressed. Main thread only.

namespace microblog {

class DNFriendCell;

class DNFriendCellDelegate {
  public:
    virtual ~DNFriendCellDelegate() = default;
    virtual void dnCellDidClicked(DNFriendCell& cell) = 0;
};

}  // namespace microblog
