/*
 * Collects a user name and a password, sends them through the shared login model and stores the
 * answer's two identity values in the user defaults. The fields report to the screen as their
 * delegate, and their text is copied into user_ and pwd_ when editing ends. Submitting therefore
 * ends editing first and then reads those copies, not the fields. The model's answer comes back
 * through doFinished.
 */
#include "features/forum/QKloginViewController.h"

#include "core/models/QKloginModel.h"
#include "core/net/CurrentSettings.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/UuidString.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace features {
namespace {

using platform::Rect;

std::shared_ptr<platform::ImageView> loginStrip(const Rect& frame) {
    auto strip = std::make_shared<platform::ImageView>(frame);
    strip->setImage(platform::Image::imageNamed("bg_login_frame.png"));
    // The strip carries a text field, and touches must pass through the strip to reach it.
    strip->setUserInteractionEnabled(true);
    return strip;
}

// A scalar answer value (a text or a number), else nothing.
bool isScalar(const platform::Value& value) {
    // Only the type is tested, not the content: a number 0 passes, a dictionary or an array does
    // not.
    return value.isText() || value.isInteger() || value.isDouble();
}

}  // namespace

QKloginViewController::QKloginViewController() = default;
QKloginViewController::~QKloginViewController() = default;

void QKloginViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleBar_ = showForumTitleBar(*this, "登陆", core::PushedTitleBarStyle::stretched(), "登陆",
                                  whileAlive(*this, &QKloginViewController::goSubmitPage));
}

void QKloginViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<QKloginViewController>(shared_from_this());
    std::weak_ptr<platform::TextFieldDelegate> delegate = self;
    auto panel = std::make_shared<platform::ImageView>(Rect{0, 0, 320, view()->bounds().height()});
    panel->setBackgroundColor(platform::Color::clear());
    panel->setUserInteractionEnabled(true);
    view()->addSubview(panel);

    auto userStrip = loginStrip({10, 15, 300, 43});
    userStrip->addSubview(
        core::createLabel({2, -2, 65, 48}, " 用户名：", 15, platform::Color::black()));
    userField_ = core::createTextField({66, 2, 230, 38}, "", delegate);
    // The tag has two uses: goSubmitPage finds the field by it, and textFieldDidEndEditing picks
    // the string to fill by it. Both tags must stay distinct within this view.
    userField_->setTag(kUserTag);
    userStrip->addSubview(userField_);
    panel->addSubview(userStrip);

    auto passwordStrip = loginStrip({10, 65, 300, 43});
    passwordStrip->addSubview(
        core::createLabel({2, -2, 67, 43}, " 密    码：", 15, platform::Color::black()));
    passwordField_ = core::createTextField({66, 2, 230, 38}, "", delegate);
    passwordField_->setTag(kPasswordTag);
    passwordField_->setSecureTextEntry(true);
    passwordStrip->addSubview(passwordField_);
    panel->addSubview(passwordStrip);

    panel->addSubview(
        core::createLabel({12, 120, 110, 13}, "注册账号请登录：", 13, platform::Color::darkGray()));
    // Works on a copy, so the setting keeps its slash. One trailing slash is dropped for display:
    // "a/b/" shows as "a/b", and "a/b//" as "a/b/". The empty test must come first, as back() on
    // an empty string is undefined.
    std::string site = core::currentSettings().forum_site_url;
    if (!site.empty() && site.back() == '/')
        site.pop_back();
    siteLabel_ =
        core::createLabel({120, 120, 170, 13}, site, 13,
                          platform::Color::fromHex("4a667b").value_or(platform::Color::black()));
    panel->addSubview(siteLabel_);
}

void QKloginViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKloginViewController::goSubmitPage() {
    // Made before the input check, so an attempt that is turned down for an empty field also
    // replaces deviceId_.
    deviceId_ = core::createUUIDString();
    // Giving up focus triggers textFieldDidEndEditing, which copies the text still being typed
    // into user_ or pwd_. Were this done after the check below, a password typed just before the
    // tap would count as empty.
    for (int tag : {kUserTag, kPasswordTag})
        if (auto field = view()->viewWithTag(tag))
            field->resignFirstResponder();
    if (user_.empty() || pwd_.empty()) {
        core::showAlertMessage("请输入完成登陆信息");
        return;
    }
    platform::Dictionary contents;
    contents.set("username", platform::Value(user_));
    contents.set("userpassword", platform::Value(pwd_));
    contents.set("deviceid", platform::Value(deviceId_));
    core::QKloginModel::instance()->requestForData(
        0, platform::Value(), platform::Value(), core::QKloginModel::address(), contents,
        std::static_pointer_cast<QKloginViewController>(shared_from_this()));
}

// The code and message are ignored; success is judged by the data alone.
void QKloginViewController::doFinished(const platform::Value&, const platform::Value&,
                                       const platform::Value& data) {
    const platform::Value& username = data["username"];
    const platform::Value& uid = data["uid"];
    // Both values are checked before anything is written, so a failed answer leaves an earlier
    // "author" and "authorid" pair as it was.
    if (!isScalar(username) || !isScalar(uid)) {
        core::showAlertMessage("登录失败，请重新登陆");
        return;
    }
    core::showAlertMessage("登陆成功");
    auto defaults = platform::UserDefaults::standardUserDefaults();
    // Both values go in as received, without conversion, so readers must accept a text or a
    // number.
    defaults->setObject(username, "author");
    defaults->setObject(uid, "authorid");
}

bool QKloginViewController::textFieldShouldReturn(platform::TextField& field) {
    // Losing focus also ends editing, so the Return key stores the field's text by the same path
    // as a tap on the login button.
    field.resignFirstResponder();
    return true;
}

// A field with neither tag is ignored, so a new field needs its own tag and branch here.
void QKloginViewController::textFieldDidEndEditing(platform::TextField& field) {
    if (field.tag() == kUserTag)
        user_ = field.text();
    else if (field.tag() == kPasswordTag)
        pwd_ = field.text();
}

}  // namespace features
