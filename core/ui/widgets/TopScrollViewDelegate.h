#pragma once
// What the tab strip tells its delegate. Main thread only.

namespace core {

class TopScrollViewDelegate {
  public:
    virtual ~TopScrollViewDelegate() = default;
    // A tab was tapped (also the one already selected); `index` counts from 0.
    virtual void didClick(int /*index*/) {}
};

}  // namespace core
