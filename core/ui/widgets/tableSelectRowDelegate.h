#pragma once
// What the plain text list tells its delegate. Main thread only.

namespace core {

class tableSelectRowDelegate {
  public:
    virtual ~tableSelectRowDelegate() = default;
    // The row `row` (from 0) was tapped.
    virtual void tbDidSelectSpecificRow(int /*row*/) {}
};

}  // namespace core
