#pragma once
// What a scroll view tells its delegate and its observers (ScrollView::addScrollObserver).
// Every operation is optional. The order of one drag: scrollViewWillBeginDragging, then
// scrollViewDidScroll with every move, then scrollViewDidEndDragging (willDecelerate: whether
// the view goes on moving by itself), then, when it did, scrollViewDidScroll with every step
// of the motion and scrollViewDidEndDecelerating once it has stopped.

#include <memory>

namespace platform {

class ScrollView;
class View;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;

    // The content offset changed (drag, deceleration, bounce, animation, wheel or code).
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // The subview that zooming scales; null (the default) turns zooming off. Asked of the
    // delegate only, not of observers.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) { return nullptr; }
};

}  // namespace platform
