#pragma once
// Modal presentation and dismissal, the work behind ViewController's
// presentModalViewController and dismissModalViewControllerAnimated.
//
// A presented controller covers the whole application frame of the window that shows its
// presenter, sliding up from the bottom edge over 0.35 s when animated (touches off meanwhile)
// and back down on dismissal. The presenter's outermost container (the controller at the top of
// its parent chain) is what the modal covers: it gets viewWillDisappear and viewDidDisappear,
// passed on to the screen it shows, and its view leaves the window once covered; on dismissal
// the view returns to its place and the same controllers get viewWillAppear and viewDidAppear.
// The did-callbacks come after the slide, or, without animation, from the run loop after the
// current work. Both run through the application's transition queue, so a presentation asked
// for while a push slides waits for the push. The links (modalViewController,
// presentingViewController) change at once. Main thread only.

#include <memory>

namespace platform {

class ViewController;

class ModalTransition final {
  public:
    static constexpr double kDuration = 0.35;

    static void present(ViewController& presenter, std::shared_ptr<ViewController> modal,
                        bool animated);
    static void dismiss(ViewController& receiver, bool animated);

  private:
    static ViewController* presentationHost(ViewController& presenter);
};

}  // namespace platform
