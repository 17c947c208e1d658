/*
 * Decodes a GIF into frames and steps through them with a repeating timer. Both factories first
 * put the view under a shared pointer and only then call start, which takes a weak reference to
 * the view that would be empty inside the constructor.
 */
#include "core/ui/widgets/GifView.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"

namespace core {

std::shared_ptr<GifView> GifView::initWithFrame(const platform::Rect& frame,
                                                const platform::Bytes& data) {
    auto view = std::make_shared<GifView>(frame);
    view->start(platform::ImageFrames::decode(data));
    return view;
}

std::shared_ptr<GifView> GifView::initWithFrameFilePath(const platform::Rect& frame,
                                                        const std::string& path) {
    auto view = std::make_shared<GifView>(frame);
    view->start(platform::ImageFrames::decodeFile(path));
    return view;
}

GifView::GifView(const platform::Rect& frame) : View(frame) {}

GifView::~GifView() {
    platform::console("dealloc");
    if (timer_)
        timer_->invalidate();
}

void GifView::start(platform::ImageFrames frames) {
    gif_ = std::move(frames);
    if (gif_.empty())
        return;
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = platform::Timer::scheduled(kFrameSeconds, true, [weak](platform::Timer& timer) {
        if (auto self = std::static_pointer_cast<GifView>(weak.lock()))
            self->play();
        else
            timer.invalidate();
    });
    timer_->fire();
}

void GifView::play() {
    if (gif_.empty())
        return;
    // The empty check above also protects this modulo from a count of zero. With three frames
    // index 2 wraps to 0; with one, (0 + 1) % 1 stays 0.
    index_ = (index_ + 1) % gif_.count();
    layer()->setContents(gif_.imageAtIndex(index_));
}

bool GifView::isAnimating() const {
    return timer_ && timer_->isValid();
}

void GifView::removeFromSuperview() {
    platform::console("removeFromSuperview");
    // Moving the timer out leaves timer_ null, so isAnimating turns false and the destructor finds
    // nothing to stop. This comes before the base call, which may release the last reference to
    // the view.
    if (auto timer = std::move(timer_))
        timer->invalidate();
    View::removeFromSuperview();
}

}  // namespace core
