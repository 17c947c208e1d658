/*
 * Loads one daily hot list, chosen by the type number, and hands it to the timeline base class.
 * viewDidLoad registers for the answer's notification, the first appearance sends the request, and
 * the notification brings the posts to takeTimeline. Two flags steer this: `waiting_` is set while
 * a request is out and `hasResult_` once an answer has come. A type without a notification name
 * gets neither observer nor request.
 */
#include "microblog/sina/WRVHotRepostViewController.h"

#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/NotificationCenter.h"

namespace microblog {

std::shared_ptr<WRVHotRepostViewController> WRVHotRepostViewController::initWithType(int type) {
    return std::make_shared<WRVHotRepostViewController>(type);
}

WRVHotRepostViewController::WRVHotRepostViewController(int type) : type_(type) {}

WRVHotRepostViewController::~WRVHotRepostViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// A null name doubles as the sign of an unsupported type, which viewDidLoad and viewDidUnload test
// before touching the notification center.
const char* WRVHotRepostViewController::answerName() const {
    if (type_ == kMostCommented)
        return kMMSinaGotHotCommentDaily;
    if (type_ == kMostReposted)
        return kMMSinaGotHotRepostDaily;
    return nullptr;
}

void WRVHotRepostViewController::viewDidLoad() {
    StatusViewContrillerBase::viewDidLoad();
    const char* name = answerName();
    if (!name)
        return;
    setTitle(type_ == kMostCommented ? kMostCommentedTitle : kMostRepostedTitle);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The view can load again after an unload, so the old registration goes first; otherwise one
    // answer could be taken twice.
    center.removeObserver(this, name);
    // shared_from_this needs a shared owner, so the registration could not move into the
    // constructor.
    center.addObserver(std::static_pointer_cast<WRVHotRepostViewController>(shared_from_this()),
                       &WRVHotRepostViewController::didGetHotStatus, name);
}

void WRVHotRepostViewController::viewDidAppear(bool animated) {
    StatusViewContrillerBase::viewDidAppear(animated);
    // While a request is out, a second appearance must not send another one.
    if (hasResult_ || waiting_)
        return;
    // The busy sign depends on a request having gone out, since no answer would come to end it
    // otherwise.
    if (requestTimeline())
        showBusySign();
}

void WRVHotRepostViewController::viewDidUnload() {
    if (const char* name = answerName())
        platform::NotificationCenter::defaultCenter().removeObserver(this, name);
    StatusViewContrillerBase::viewDidUnload();
}

bool WRVHotRepostViewController::requestTimeline() {
    auto manager = WeiBoMessageManager::getInstance();
    if (type_ == kMostCommented)
        manager->getHotCommnetDaily(kCount);
    else if (type_ == kMostReposted)
        manager->getHotRepostDaily(kCount);
    else
        return false;
    waiting_ = true;
    return true;
}

// Claims a failure only when its request type matches this screen's list. Clearing `waiting_` lets
// the next appearance ask again if no list has come yet.
bool WRVHotRepostViewController::takesFailure(const platform::Dictionary& request) {
    const auto type = static_cast<SinaRequestType>(request["requestType"].intValue());
    const bool own = (type_ == kMostCommented && type == SinaRequestType::HotCommentDaily) ||
                     (type_ == kMostReposted && type == SinaRequestType::HotRepostDaily);
    if (own)
        waiting_ = false;
    return own;
}

void WRVHotRepostViewController::didGetHotStatus(const platform::Notification& notification) {
    // Set for an empty list too, so an answer without posts also stops later appearances from
    // asking.
    hasResult_ = true;
    waiting_ = false;
    takeTimeline(notification.object);
}

}  // namespace microblog
