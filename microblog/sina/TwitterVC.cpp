/*
 * Runs the screen that writes a post, with an optional picture, and sends it through the shared
 * manager. The layout's views and button reach the screen by name through setOutlet() and
 * actionNamed(); viewDidLoad() then adds the send button and starts observing the manager's
 * results. send() raises the status-bar notice and sets sending_, and a posted result, a failed
 * post or leaving the screen takes both back. A picture comes through the alert, one of the two
 * pickers and the picker's callback, which sets shouldPostImage_ so that send() attaches it.
 */
#include "microblog/sina/TwitterVC.h"

#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoHttpManager.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

namespace microblog {

using platform::Rect;

namespace {

// These indexes follow the order of the titles in addImageAlert(), counted after the cancel
// button, so reordering the titles means changing them too.
constexpr int kLibraryButton = 1;
constexpr int kCameraButton = 2;

// The failure notification is not limited to posts, so the request's type tells whether a post
// failed, with or without a picture.
bool isPostRequest(const platform::Dictionary& request) {
    const int type = request["requestType"].intValue();
    return type == static_cast<int>(SinaRequestType::PostText) ||
           type == static_cast<int>(SinaRequestType::PostTextAndImage);
}

}  // namespace

void TwitterVC::registerLayout() {
    platform::LayoutRegistry::shared().registerLayout(
        kLayoutName, [](platform::LayoutContext& context) {
            auto view =
                std::make_shared<platform::View>(platform::Screen::main().applicationFrame());
            auto scroll = std::make_shared<platform::ScrollView>(Rect{0, 0, 320, 416});
            auto back = std::make_shared<platform::ImageView>(Rect{5, 5, 310, 150});
            auto text = std::make_shared<platform::TextView>(Rect{12, 10, 296, 140});
            text->setBackgroundColor(platform::Color::clear());
            auto picture = std::make_shared<platform::ImageView>(Rect{90, 165, 100, 100});
            picture->setContentMode(platform::ContentMode::ScaleAspectFit);
            auto button = std::make_shared<platform::Button>(platform::ButtonType::RoundedRect,
                                                             Rect{10, 165, 70, 32});
            button->setTitle("图片", platform::ControlState::Normal);
            // The action comes from actionNamed() through the layout context; when the owner
            // offers none, the button is still built but does nothing.
            if (platform::LayoutAction action = context.action("addImageAlert"))
                button->addAction(
                    [action](platform::Control& sender) { action(sender.shared_from_this()); },
                    platform::ControlEvents::TouchUpInside);
            // Later subviews lie on top, so the background goes in before the text. The text view
            // (x 12 to 308, y 10 to 150) sits inside it (x 5 to 315, y 5 to 155), and its clear
            // colour lets the frame show through.
            for (const std::shared_ptr<platform::View>& v :
                 std::initializer_list<std::shared_ptr<platform::View>>{back, text, picture,
                                                                        button})
                scroll->addSubview(v);
            view->addSubview(scroll);
            // These names must match the ones setOutlet() compares; an unknown name is passed on
            // to the base class.
            context.connect("view", view);
            context.connect("theScrollView", scroll);
            context.connect("TVBackView", back);
            context.connect("theTextView", text);
            context.connect("theImageView", picture);
            return std::vector<std::shared_ptr<platform::View>>{view};
        });
}

TwitterVC::TwitterVC(std::string layoutName)
    : ViewController(std::move(layoutName)), manager_(WeiBoMessageManager::getInstance()) {
    // The built-in layout is registered on first use, and one already registered under that name
    // is kept.
    if (nibName() == kLayoutName && !platform::LayoutRegistry::shared().hasLayout(kLayoutName))
        registerLayout();
}

TwitterVC::~TwitterVC() {
    // Covers a screen destroyed without viewDidUnload() having run.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool TwitterVC::setOutlet(std::string_view name, const std::shared_ptr<platform::View>& object) {
    // A view of another type leaves the outlet null although the name counts as handled, which is
    // why the outlets are tested before use.
    if (name == "theScrollView")
        theScrollView_ = std::dynamic_pointer_cast<platform::ScrollView>(object);
    else if (name == "theImageView")
        theImageView_ = std::dynamic_pointer_cast<platform::ImageView>(object);
    else if (name == "TVBackView")
        TVBackView_ = std::dynamic_pointer_cast<platform::ImageView>(object);
    else if (name == "theTextView")
        theTextView_ = std::dynamic_pointer_cast<platform::TextView>(object);
    else
        return ViewController::setOutlet(name, object);
    return true;
}

platform::LayoutAction TwitterVC::actionNamed(std::string_view name) {
    if (name != "addImageAlert")
        return ViewController::actionNamed(name);
    // The layout's button keeps this action and the screen keeps the button's view, so a strong
    // pointer here would hold the screen alive in a cycle.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    return [weak](const std::shared_ptr<platform::View>&) {
        if (auto self = std::static_pointer_cast<TwitterVC>(weak.lock()))
            self->addImageAlert();
    };
}

void TwitterVC::viewDidLoad() {
    ViewController::viewDidLoad();
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    navigationItem()->setRightBarButtonItem(
        platform::BarButtonItem::withTitle(kSendTitle, platform::BarButtonItemStyle::Plain, [weak] {
            if (auto self = std::static_pointer_cast<TwitterVC>(weak.lock()))
                self->send();
        }));
    if (theScrollView_)
        theScrollView_->setContentSize({320, 410});
    if (TVBackView_) {
        // The 15-point top cap keeps the upper edge of the frame from being distorted when the
        // image is stretched to the view's height.
        if (auto image = platform::Image::imageNamed("input_window.png"))
            TVBackView_->setImage(image->stretchableImageWithLeftCapWidth(0, 15));
    }
    auto self = std::static_pointer_cast<TwitterVC>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    // viewDidUnload() removes these two again, so loading the view once more does not leave the
    // screen registered twice.
    center.addObserver(self, &TwitterVC::didPost, kMMSinaGotPostResult);
    center.addObserver(self, &TwitterVC::didFailRequest, kMMSinaRequestFailed);
}

void TwitterVC::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (theTextView_)
        theTextView_->becomeFirstResponder();
}

void TwitterVC::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // A picker shown over the screen also makes it disappear; modalViewController() tells that
    // case from leaving, so the sending notice survives choosing a picture.
    if (sending_ && !modalViewController()) {
        sending_ = false;
        WRVStatusBarAlertWindow::getInstance().hide();
    }
}

void TwitterVC::viewDidUnload() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Only the two names added in viewDidLoad() are removed, which leaves other registrations of
    // this screen alone.
    center.removeObserver(this, kMMSinaGotPostResult);
    center.removeObserver(this, kMMSinaRequestFailed);
    clearViews();
    ViewController::viewDidUnload();
}

// Dropping the references lets the unloaded views go. Until new outlets are connected, send()
// finds no text view and returns.
void TwitterVC::clearViews() {
    theScrollView_.reset();
    theImageView_.reset();
    TVBackView_.reset();
    theTextView_.reset();
}

void TwitterVC::send() {
    // A missing text view counts as empty text, and empty text returns before the notice is
    // raised, so no notice waits for an answer that cannot come.
    const std::string text = theTextView_ ? theTextView_->text() : std::string();
    if (text.empty())
        return;
    platform::ImagePtr picture = theImageView_ ? theImageView_->image() : nullptr;
    WRVStatusBarAlertWindow::getInstance().showWithString(kSendingText);
    // Set before the manager is called, so that a failure reported during the call would still be
    // recognised as this screen's and clear the notice.
    sending_ = true;
    std::optional<platform::Bytes> png;
    // A picture is attached only after a pick in this screen. If it cannot be turned into PNG
    // data, png stays empty and the text is posted alone.
    if (shouldPostImage_ && picture)
        png = picture->pngRepresentation();
    if (png)
        manager_->postWithText(text, std::move(*png));
    else
        manager_->postWithText(text);
}

void TwitterVC::didPost(const platform::Notification& notification) {
    auto post = notification.object.objectAs<Status>();
    // A result that carries no post, or a post without text, is not taken as success: the screen
    // stays open.
    if (!post || post->text.empty())
        return;
    // Cleared before the pop, because the pop leads to viewWillDisappear(), which would otherwise
    // hide the notice a second time.
    sending_ = false;
    WRVStatusBarAlertWindow::getInstance().hide();
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void TwitterVC::didFailRequest(const platform::Notification& notification) {
    // Failures of other requests, or of posts while this screen is not sending, leave the notice
    // alone. After its own failure the screen stays open with the text, so it can be sent again.
    if (!sending_ || !isPostRequest(notification.userInfo))
        return;
    sending_ = false;
    WRVStatusBarAlertWindow::getInstance().hide();
}

void TwitterVC::addImageAlert() {
    auto alert = std::make_shared<platform::AlertView>(
        "", kPictureMessage, std::static_pointer_cast<TwitterVC>(shared_from_this()), "取消",
        std::vector<std::string>{"系统相册", "拍摄"});
    alert->show();
}

// Any other index, the cancel button's included, does nothing.
void TwitterVC::alertViewClickedButtonAtIndex(platform::AlertView&, int buttonIndex) {
    if (buttonIndex == kLibraryButton)
        addPhoto();
    else if (buttonIndex == kCameraButton)
        takePhoto();
}

void TwitterVC::addPhoto() {
    auto picker = std::make_shared<platform::ImagePicker>();
    picker->setSourceType(platform::ImagePickerSourceType::PhotoLibrary);
    picker->navigationBar()->setTintColor(
        platform::Color::rgba(72 / 255.0, 106 / 255.0, 154 / 255.0));
    picker->setAllowsEditing(false);
    picker->setDelegate(std::static_pointer_cast<TwitterVC>(shared_from_this()));
    presentModalViewController(picker, true);
}

void TwitterVC::takePhoto() {
    // Without a camera no picker is made. The alert shown instead has no delegate, so its button
    // does not reach alertViewClickedButtonAtIndex(), where index 1 or 2 would open a picker.
    if (!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePickerSourceType::Camera)) {
        auto alert = std::make_shared<platform::AlertView>(
            "", kNoCameraMessage, std::weak_ptr<platform::AlertViewDelegate>(), "好");
        alert->show();
        return;
    }
    auto picker = std::make_shared<platform::ImagePicker>();
    picker->setSourceType(platform::ImagePickerSourceType::Camera);
    picker->setAllowsEditing(false);
    picker->setDelegate(std::static_pointer_cast<TwitterVC>(shared_from_this()));
    presentModalViewController(picker, true);
}

void TwitterVC::imagePickerControllerDidFinishPickingMediaWithInfo(
    platform::ImagePicker&, const platform::Dictionary& info) {
    // The picker is dismissed before the answer is examined, so it closes even when no usable
    // picture came back.
    dismissModalViewControllerAnimated(true);
    auto picked = info[platform::kImagePickerOriginalImage].objectAs<platform::PickedImage>();
    // A pick without an image keeps an earlier picture and its flag unchanged.
    if (!picked || !picked->image())
        return;
    if (theImageView_)
        theImageView_->setImage(picked->image());
    // Set even when there is no image view to show the picture; send() tests for the image itself
    // as well. A later pick replaces the picture and the flag stays set.
    shouldPostImage_ = true;
}

// Cancelling only closes the picker; a picture chosen earlier is still sent.
void TwitterVC::imagePickerControllerDidCancel(platform::ImagePicker&) {
    dismissModalViewControllerAnimated(true);
}

}  // namespace microblog
