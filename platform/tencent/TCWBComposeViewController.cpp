/*
 * Builds a screen for editing a message, with a live count of the units left and an optional
 * picture preview, and ends by calling either the send or the cancel handler. The view and its
 * controls are made in viewDidLoad(), and edits come back through the text view's delegate call to
 * refresh the count. Sending and cancelling share one ended flag, so whichever comes first shuts
 * out the other and any repeat.
 */
#include "platform/tencent/TCWBComposeViewController.h"

#include "platform/foundation/Utf8.h"
#include "platform/tencent/TCWBScreenBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace platform {

TCWBComposeViewController::TCWBComposeViewController(std::string text,
                                                     std::shared_ptr<const Image> picture,
                                                     std::function<void(const std::string&)> onSend,
                                                     std::function<void()> onCancel)
    : text_(std::move(text)),
      picture_(std::move(picture)),
      onSend_(std::move(onSend)),
      onCancel_(std::move(onCancel)) {}

// At exactly kMaxUnits the text still says 0 left; three units more switches it to "已超出3字".
std::string TCWBComposeViewController::countText(int unitsUsed) {
    if (unitsUsed > kMaxUnits)
        return "已超出" + std::to_string(unitsUsed - kMaxUnits) + "字";
    return "还可以输入" + std::to_string(kMaxUnits - unitsUsed) + "字";
}

void TCWBComposeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    View& root = *view();
    root.setBackgroundColor(Color::whiteColor());
    // The bar's buttons hold these closures and the controller holds its view, so a strong pointer
    // would keep the screen alive in a cycle. A tap after the screen is gone finds a null pointer
    // and does nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<TCWBComposeViewController>(weak.lock()); };
    TCWBScreenBar bar = TCWBScreenBar::addTo(
        root, kTitle, kCancelTitle,
        [self] {
            if (auto screen = self())
                screen->cancel();
        },
        kSendTitle,
        [self] {
            if (auto screen = self())
                screen->send();
        });
    sendButton_ = bar.right;
    double width = root.bounds().size.width;
    textView_ = std::make_shared<TextView>(Rect{10, 54, width - 20, 120});
    textView_->setFont(Font::systemFontOfSize(16));
    textView_->setText(text_);
    // shared_from_this() throws unless a shared_ptr already owns the controller, so it must be
    // created that way before its view loads.
    textView_->setDelegate(std::static_pointer_cast<TCWBComposeViewController>(shared_from_this()));
    root.addSubview(textView_);
    countLabel_ = std::make_shared<Label>(Rect{10, 178, width - 20, 20});
    countLabel_->setFont(Font::systemFontOfSize(13));
    countLabel_->setTextAlignment(TextAlignment::Right);
    root.addSubview(countLabel_);
    preview_ = std::make_shared<ImageView>(Rect{10, 204, 120, 120});
    preview_->setContentMode(ContentMode::ScaleAspectFit);
    preview_->setImage(picture_);
    preview_->setHidden(!picture_);
    root.addSubview(preview_);
    // Runs last because it needs both the text view and the label; it shows the right count for
    // text passed in at construction.
    updateCount();
}

void TCWBComposeViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (textView_)
        textView_->becomeFirstResponder();
}

void TCWBComposeViewController::textViewDidChange(TextView&) {
    updateCount();
}

void TCWBComposeViewController::updateCount() {
    if (!textView_ || !countLabel_)
        return;
    // Length is counted in UTF-16 units, not characters or bytes: a Chinese character such as 字
    // takes one, most emoji at least two.
    int used = static_cast<int>(utf16Length(textView_->text()));
    countLabel_->setText(countText(used));
    countLabel_->setTextColor(used > kMaxUnits ? Color::rgba(0.8, 0, 0) : Color::white(0.4));
}

void TCWBComposeViewController::send() {
    if (ended_ || !textView_)
        return;
    const std::string& text = textView_->text();
    std::size_t used = utf16Length(text);
    // Only a length of zero is refused, so spaces alone pass. The hint stays in the count label
    // until the next edit overwrites it, and the screen remains open for another try.
    if (used == 0) {
        countLabel_->setText(kEmptyText);
        return;
    }
    // Text of exactly kMaxUnits is sent; anything longer just refreshes the count and leaves the
    // screen usable.
    if (used > static_cast<std::size_t>(kMaxUnits))
        return updateCount();
    // Set before the handler runs, so a handler that calls back into send() or cancel() has no
    // further effect.
    ended_ = true;
    textView_->resignFirstResponder();
    // Moving the handler into a local lets go of whatever it captured once the call is over; an
    // empty handler is skipped.
    if (auto handler = std::move(onSend_))
        handler(text);
}

void TCWBComposeViewController::cancel() {
    if (ended_)
        return;
    ended_ = true;
    if (textView_)
        textView_->resignFirstResponder();
    if (auto handler = std::move(onCancel_))
        handler();
}

}  // namespace platform
