/*
 * Puts one controller's view over another's in a window and takes it off again. Both directions
 * work in two stages: the links between the controllers change within the call, and a closure on
 * the shared TransitionQueue later moves the views and runs the appearance callbacks, ending in a
 * finish step that calls done(). What the present closure learns about the covered view goes into
 * a ModalPresentationRecord kept on the modal controller; the dismiss closure takes that record
 * back and uses it to undo the change.
 */
#include "platform/ui/ModalTransition.h"

#include <algorithm>

#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

// Where a shown modal controller covers: its window and the covered view's place.
struct ModalPresentationRecord {
    std::weak_ptr<Window> window;
    std::weak_ptr<ViewController> host;
    std::shared_ptr<View> hostView;  // held while it is off the window
    std::weak_ptr<View> hostSuperview;
    std::size_t hostIndex = 0;
    // Set by present's finish step together with hostView, hostSuperview and hostIndex; until then
    // hostView is null and there is nothing to put back.
    bool hostRemoved = false;
};

namespace {

bool isShown(AppearanceState s) {
    return s == AppearanceState::Appearing || s == AppearanceState::Appeared;
}

// Answers the subview count, one past the last index, when `child` is not among the subviews.
std::size_t indexIn(const View& parent, const View* child) {
    auto subs = parent.subviews();
    for (std::size_t i = 0; i < subs.size(); ++i) {
        if (subs[i].get() == child)
            return i;
    }
    return subs.size();
}

// The application frame in `window`'s bounds space.
Rect applicationFrameIn(const Window& window) {
    // With an application frame at y 20, a window at y 0 gets y 20 and a window that itself starts
    // at y 20 gets y 0.
    Rect app = Screen::main().applicationFrame();
    Rect f = window.frame();
    return app.offsetBy(-f.x(), -f.y());
}

}  // namespace

// Climbs parent_ but not presenting_, so for a presenter inside another modal the host is that
// modal's outermost container, not the screen beneath it.
ViewController* ModalTransition::presentationHost(ViewController& presenter) {
    ViewController* host = &presenter;
    while (host->parent_)
        host = host->parent_;
    return host;
}

void ModalTransition::present(ViewController& presenter, std::shared_ptr<ViewController> modal,
                              bool animated) {
    if (!modal || modal.get() == &presenter)
        return;
    // One presenter holds one modal and one modal has one presenter. Both links are set before the
    // queue runs, so a second request is refused even while the first still waits.
    if (presenter.modal_ || modal->presenting_) {
        console("Attempt to present a view controller while a presentation is in progress");
        return;
    }
    // Walks up through the containers and, at the outermost one, across to whoever presented it.
    // Finding `modal` on that path would close the links into a loop.
    for (ViewController* p = &presenter; p; p = p->parent_ ? p->parent_ : p->presenting_) {
        if (p == modal.get())
            return;  // a controller cannot present one of its own containers
    }
    modal->removeFromParentViewController();
    presenter.modal_ = modal;
    modal->presenting_ = &presenter;
    auto presenterRef = presenter.sharedSelf();
    // The closure holds both controllers, so they live until it has run. Window and host are
    // looked up here rather than at the call, because earlier transitions may have changed them.
    TransitionQueue::shared().enqueue([presenterRef, modal, animated](TransitionQueue::Done done) {
        ViewController* hostPtr = presentationHost(*presenterRef);
        auto host = hostPtr->sharedSelf();
        // Asks isViewLoaded() first so that looking for a window does not itself load the host's
        // view.
        std::shared_ptr<View> hostView = host->isViewLoaded() ? host->view() : nullptr;
        std::shared_ptr<Window> window = hostView ? hostView->window() : nullptr;
        if (!window)
            window = Application::shared().keyWindow();
        if (!window || modal->presenting_ != presenterRef.get()) {
            done();  // nothing to cover, or dismissed before it could show
            return;
        }
        auto record = std::make_shared<ModalPresentationRecord>();
        record->window = window;
        record->host = host;
        modal->presentation_ = record;

        bool hostShown = isShown(host->appearanceState());
        bool windowShown = !window->isHidden();
        const auto& modalView = modal->view();
        Rect target = applicationFrameIn(*window);
        bool slide = animated && windowShown;
        // Only y differs from the target. In a 480-point-high window with a target at y 20, the
        // offset is 480 - 20 = 460, so the view starts at y 480, just below the edge.
        Rect start = slide ? target.offsetBy(0, window->bounds().maxY() - target.y()) : target;
        View::performWithoutAnimation([&] { modalView->setFrame(start); });
        window->addSubview(modalView);
        if (hostShown)
            host->beginAppearanceTransition(false, animated);
        if (windowShown)
            modal->beginAppearanceTransition(true, animated);

        // Runs once the modal covers the window. The host's index is read before its view is
        // removed: with window subviews [host, modal] it is 0, so reinserting at 0 later puts the
        // host behind the modal again. Nothing is removed unless this record is still the modal's
        // current one.
        auto finish = [record, host, hostView, modal, done] {
            if (hostView && hostView->superviewPointer() && modal->presentation_ == record) {
                auto parent = hostView->superview();
                record->hostView = hostView;
                record->hostSuperview = parent;
                record->hostIndex = indexIn(*parent, hostView.get());
                record->hostRemoved = true;
                hostView->removeFromSuperview();
            }
            host->endAppearanceTransition();
            modal->endAppearanceTransition();
            done();
        };
        if (slide) {
            Application::shared().beginIgnoringInteractionEvents();
            View::animate(
                kDuration, 0, AnimationOptions::CurveEaseInOut,
                [&] { modalView->setFrame(target); },
                [finish](bool) {
                    Application::shared().endIgnoringInteractionEvents();
                    finish();
                });
        } else {
            // Posts the same finish step, so done() also waits for the end callbacks when nothing
            // slides.
            RunLoop::main().post(finish);
        }
    });
}

void ModalTransition::dismiss(ViewController& receiver, bool animated) {
    ViewController* presenter = nullptr;
    // A receiver that presents something dismisses that. Otherwise its parent chain is searched
    // for a presented controller, so a screen inside a presented navigation controller can dismiss
    // the whole container.
    if (receiver.modal_) {
        presenter = &receiver;
    } else {
        for (ViewController* c = &receiver; c && !presenter; c = c->parent_)
            presenter = c->presenting_;
    }
    if (!presenter || !presenter->modal_)
        return;
    auto modal = presenter->modal_;
    // If A presents B and B presents C, dismissing from A queues C's removal before B's, so B's
    // view is back in its place when B leaves.
    if (modal->modal_)
        dismiss(*modal, false);  // the ones it presents in turn go first
    // Clearing the links now also cancels a presentation still in the queue: its closure finds
    // presenting_ changed and only calls done().
    presenter->modal_.reset();
    modal->presenting_ = nullptr;
    auto presenterRef = presenter->sharedSelf();
    TransitionQueue::shared().enqueue([presenterRef, modal, animated](TransitionQueue::Done done) {
        // Taking the record off the modal leaves presentation_ null, which the finish step below
        // reads as "not shown again since".
        auto record = std::move(modal->presentation_);
        modal->presentation_.reset();
        auto window = record ? record->window.lock() : nullptr;
        // Without a record the modal was never put in a window, and without the window there is no
        // place to restore. Any leftover view is detached and no callbacks run.
        if (!record || !window) {
            if (modal->isViewLoaded() && modal->view()->superviewPointer())
                modal->view()->removeFromSuperview();
            done();
            return;
        }
        auto host = record->host.lock();
        // The host's view goes back before the slide, so it is visible behind the departing modal.
        // A view that has found another superview meanwhile is left there.
        if (record->hostRemoved && record->hostView && !record->hostView->superviewPointer()) {
            if (auto parent = record->hostSuperview.lock())
                parent->insertSubview(record->hostView, record->hostIndex);
        }
        auto hostView = std::move(record->hostView);
        bool windowShown = !window->isHidden();
        if (windowShown)
            modal->beginAppearanceTransition(false, animated);
        if (host && windowShown && hostView && hostView->windowPointer())
            host->beginAppearanceTransition(true, animated);

        // Null when the modal has no loaded view; the steps below then skip the view instead of
        // loading it.
        std::shared_ptr<View> modalView = modal->isViewLoaded() ? modal->view() : nullptr;
        auto finish = [host, modal, modalView, done] {
            if (modalView && modalView->superviewPointer() && !modal->presentation_)
                modalView->removeFromSuperview();
            modal->endAppearanceTransition();
            if (host)
                host->endAppearanceTransition();
            done();
        };
        bool slide = animated && windowShown && modalView;
        if (slide) {
            Application::shared().beginIgnoringInteractionEvents();
            double bottom = window->bounds().maxY();
            View::animate(
                kDuration, 0, AnimationOptions::CurveEaseInOut,
                [&] {
                    // Changes y alone: a frame of (0, 20, 320, 460) ends at (0, 480, 320, 460) in
                    // a 480-point-high window.
                    Rect f = modalView->frame();
                    modalView->setFrame({f.x(), bottom, f.width(), f.height()});
                },
                [finish](bool) {
                    Application::shared().endIgnoringInteractionEvents();
                    finish();
                });
        } else {
            // With no slide the view leaves at once, and only the end callbacks and done() wait
            // for the run loop.
            if (modalView && modalView->superviewPointer())
                modalView->removeFromSuperview();
            RunLoop::main().post(finish);
        }
    });
}

// --- the view controller's side ---------------------------------------------------------

void ViewController::presentModalViewController(std::shared_ptr<ViewController> controller,
                                                bool animated) {
    ModalTransition::present(*this, std::move(controller), animated);
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
    ModalTransition::dismiss(*this, animated);
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return presenting_ ? presenting_->sharedSelf() : nullptr;
}

}  // namespace platform
