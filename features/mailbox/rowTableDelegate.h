#pragma once
// What the letter-type list tells the mailbox form: a row was tapped, and the list's
// selectRow holds it. Main thread only.

namespace features {

class rowTableDelegate {
  public:
    virtual ~rowTableDelegate() = default;
    virtual void tableDidSelected() = 0;
};

}  // namespace features
