#pragma once
// The optional delegate of the side-menu container: told which panel controller is about to
// be uncovered. Main thread only.

namespace platform {
class ViewController;
}

namespace core {

class RQMenuController;

class RQMenuControllerDelegate {
  public:
    virtual ~RQMenuControllerDelegate() = default;
    virtual void menuControllerWillShowViewController(RQMenuController& /*menuController*/,
                                                      platform::ViewController& /*controller*/) {}
};

}  // namespace core
