#pragma once
// What the top-news banner tells its delegate. Main thread only.

namespace core {

class MenuButtonClickedDelegate {
  public:
    virtual ~MenuButtonClickedDelegate() = default;
    // A picture was tapped; `index` is its row's position in the rows given to the banner.
    virtual void menubuttonclickedwithIndex(int /*index*/) {}
};

}  // namespace core
