#include "platform/ui/NativeContentView.h"

#include "platform/ui/Screen.h"

namespace platform {

namespace {

std::shared_ptr<NativeContentProvider>& provider() {
    static std::shared_ptr<NativeContentProvider> current;
    return current;
}

}  // namespace

NativeContentView::NativeContentView(std::string kind, const Rect& frame)
    : View(frame), kind_(std::move(kind)) {}

NativeContentView::~NativeContentView() = default;

void NativeContentView::setNativeContentProvider(std::shared_ptr<NativeContentProvider> p) {
    provider() = std::move(p);
}

bool NativeContentView::isNativeContentAvailable(std::string_view kind) {
    return provider() && provider()->providesNativeContent(kind);
}

bool NativeContentView::attachNativeContent() {
    if (content_)
        return true;
    if (!isNativeContentAvailable(kind_))
        return false;
    // Keep the provider alive while it works, should it replace itself meanwhile.
    std::shared_ptr<NativeContentProvider> current = provider();
    content_ = current->makeNativeContent(*this);
    if (!content_)
        return false;
    layer()->setNativeContentHole(true);
    Screen::main().setNeedsRedraw();
    return true;
}

void NativeContentView::detachNativeContent() {
    if (!content_)
        return;
    // Released after the flag is down, so the host never sees a hole without content.
    std::shared_ptr<NativeContent> old = std::move(content_);
    content_.reset();
    layer()->setNativeContentHole(false);
    setNeedsDisplay();
    Screen::main().setNeedsRedraw();
}

}  // namespace platform
