/*
 * Builds a form on a single panel, fills its type field from a popover list and hands the four
 * texts to the mailbox model. The drop-down button runs popSearchtb, which makes a RowTableForMail
 * with this screen as its delegate; a tapped row comes back through tableDidSelected, which writes
 * the type's name into the field. btnSubmit reads the texts at the moment of the tap and names
 * this screen as the receiver of the answer. While the content is being edited the whole panel
 * stands higher, and panelLifted_ keeps each lift paired with one return.
 */
#include "features/mailbox/QKwardenMailBoxViewController.h"

#include "core/models/QKwardenMailBoxModel.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/ReturnKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/widgets/PopoverController.h"

namespace features {
namespace {

using platform::Rect;

std::shared_ptr<platform::Label> fieldLabel(const Rect& frame, std::string_view text) {
    auto label = core::createLabel(frame, text, 16, platform::Color::darkGray());
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

std::shared_ptr<platform::ImageView> picture(const Rect& frame, const char* name) {
    auto view = std::make_shared<platform::ImageView>(frame);
    view->setImage(platform::Image::imageNamed(name));
    return view;
}

// The delegate is taken as a weak pointer because the screen owns the field; a strong pointer back
// would keep both alive.
std::shared_ptr<platform::TextField> formField(
    const Rect& frame, std::string_view placeholder,
    std::weak_ptr<platform::TextFieldDelegate> delegate) {
    auto field = std::make_shared<platform::TextField>(frame);
    field->setBorderStyle(platform::TextBorderStyle::None);
    field->setDelegate(std::move(delegate));
    field->setFont(platform::Font::systemFontOfSize(15));
    field->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    field->setPlaceholder(placeholder);
    field->setTextColor(platform::Color::darkGray());
    return field;
}

}  // namespace

QKwardenMailBoxViewController::QKwardenMailBoxViewController() = default;
QKwardenMailBoxViewController::~QKwardenMailBoxViewController() = default;

void QKwardenMailBoxViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    arrOfcon_ = {"公开信", "保密信", "探讨信"};
    // shared_from_this works only once a shared_ptr owns the screen, so the view must not be
    // loaded earlier, for example from the constructor.
    auto self = std::static_pointer_cast<QKwardenMailBoxViewController>(shared_from_this());
    std::weak_ptr<QKwardenMailBoxViewController> weak = self;

    // The whole form hangs on this panel and not directly on view(), because the editing methods
    // move the panel's frame and thereby every field at once. The order of adding matters as well:
    // each frame picture comes before its field, so the field lies on top of it.
    vw_bg_ = std::make_shared<platform::ImageView>(Rect{0, 0, 320, view()->bounds().height()});
    vw_bg_->setBackgroundColor(platform::Color::whiteColor());
    vw_bg_->setUserInteractionEnabled(true);
    view()->addSubview(vw_bg_);

    vw_bg_->addSubview(fieldLabel({15, 30, 60, 18}, "类型:"));
    vw_bg_->addSubview(picture({80, 24, 160, 35}, "frame1.png"));
    fdVw_style_ = formField({90, 22, 150, 35}, "选择类型", weak);
    // tableDidSelected finds the field by this tag, so no other view on this screen may carry the
    // same number.
    fdVw_style_->setTag(kTypeFieldTag);
    vw_bg_->addSubview(fdVw_style_);
    auto pullDown = picture({240, 24, 40, 35}, "pulldown_btnnn.png");
    pullDown->setUserInteractionEnabled(true);
    vw_bg_->addSubview(pullDown);
    // A clear button with the same frame as the arrow picture beneath it: the arrow shows through
    // and the button takes the tap.
    dropDown_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    dropDown_->setFrame({240, 24, 40, 35});
    dropDown_->setBackgroundColor(platform::Color::clear());
    dropDown_->addTarget(self, &QKwardenMailBoxViewController::popSearchtb,
                         platform::ControlEvents::TouchUpInside);
    vw_bg_->addSubview(dropDown_);

    vw_bg_->addSubview(fieldLabel({15, 75, 60, 18}, "姓名:"));
    vw_bg_->addSubview(picture({80, 67, 220, 35}, "frame2.png"));
    fdVw_name_ = formField({90, 67, 210, 35}, "请输入您的真实姓名", weak);
    vw_bg_->addSubview(fdVw_name_);

    vw_bg_->addSubview(fieldLabel({15, 120, 60, 18}, "电话:"));
    vw_bg_->addSubview(picture({80, 112, 220, 35}, "frame2.png"));
    fdVw_phonenum_ = formField({90, 112, 210, 35}, "请输入您的联系电话和手机", weak);
    fdVw_phonenum_->setKeyboardType(platform::KeyboardType::Default);
    vw_bg_->addSubview(fdVw_phonenum_);

    vw_bg_->addSubview(fieldLabel({15, 165, 60, 18}, "内容:"));
    vw_bg_->addSubview(picture({80, 157, 220, 85}, "input_btn.png"));
    textView_content_ = core::createTextView(weak);
    textView_content_->setFrame({85, 157, 210, 85});
    textView_content_->layer()->setBorderWidth(0);
    // This is ordinary text and not a placeholder, so text() returns it until the writer edits it.
    textView_content_->setText(kInitialContent);
    textView_content_->setTextColor(platform::Color::gray());
    vw_bg_->addSubview(textView_content_);

    submit_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    submit_->setFrame({80, 300, 160, 50});
    submit_->setImage(platform::Image::imageNamed("submit_btn.png"),
                      platform::ControlState::Normal);
    submit_->addTarget(self, &QKwardenMailBoxViewController::btnSubmit,
                       platform::ControlEvents::TouchUpInside);
    vw_bg_->addSubview(submit_);
}

void QKwardenMailBoxViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "区长信箱").title;
}

void QKwardenMailBoxViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKwardenMailBoxViewController::popSearchtb(platform::Button& sender) {
    // A new list for each opening starts without a selected row, so a choice from an earlier
    // popover cannot be taken for a new one. A popover still held is dismissed without animation
    // before its pointer is replaced.
    controller_ = std::make_shared<RowTableForMail>();
    if (popover_)
        popover_->dismissPopoverAnimated(false);
    popover_ = std::make_shared<platform::PopoverController>(controller_);
    // The list holds this screen weakly while the screen holds the list in controller_, so the two
    // form no ownership cycle.
    controller_->setTableDelegate(
        std::static_pointer_cast<QKwardenMailBoxViewController>(shared_from_this()));
    popover_->setTintColor(platform::PopoverController::darkTintColor());
    // The phone's size; a tablet would take 300 x 500.
    popover_->setPopoverContentSize({150, 185});
    popover_->presentPopoverFromView(sender.shared_from_this(),
                                     platform::PopoverArrowDirection::Any, true);
    sender.setBackgroundImage(platform::Image::imageNamed("pulldown_btnnn_click.png"),
                              platform::ControlState::Normal);
}

// The list stores the tapped row before it calls this, so selectRow is current here. The popover
// closes first, whatever the row turns out to be; then the row becomes text, for example row 2
// becomes "表扬信".
void QKwardenMailBoxViewController::tableDidSelected() {
    if (popover_)
        popover_->dismissPopoverAnimated(true);
    if (!controller_ || !controller_->selectRow())
        return;
    const int row = *controller_->selectRow();
    // This is the same array the list copied its rows from, so a row number means the same type in
    // both. setSelectRow accepts any number, hence the range check: only 0 to 3 reach the field,
    // others leave its text unchanged.
    const auto& types = RowTableForMail::letterTypes();
    if (row < 0 || row >= static_cast<int>(types.size()))
        return;
    // The cast gives null if the tagged view is missing or is not a text field, and nothing is
    // written then.
    if (auto field =
            std::dynamic_pointer_cast<platform::TextField>(view()->viewWithTag(kTypeFieldTag)))
        field->setText(types[static_cast<std::size_t>(row)]);
}

void QKwardenMailBoxViewController::btnSubmit() {
    // An empty field is not left out: all four keys are set on every submit.
    platform::Dictionary parameters;
    parameters.set("type", platform::Value(fdVw_style_->text()));
    parameters.set("username", platform::Value(fdVw_name_->text()));
    parameters.set("telephone", platform::Value(fdVw_phonenum_->text()));
    parameters.set("content", platform::Value(textView_content_->text()));
    core::QKwardenMailBoxModel::instance()->requestForData(
        0, platform::Value(), platform::Value(std::move(parameters)),
        core::QKwardenMailBoxModel::address(),
        std::static_pointer_cast<QKwardenMailBoxViewController>(shared_from_this()));
}

void QKwardenMailBoxViewController::doFinished(const platform::Value&, const platform::Value&,
                                               const platform::Value&) {}

// The return key leaves the field; it does not move on to the next one.
bool QKwardenMailBoxViewController::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}

// The shift is relative to the current frame: the first call takes the panel from y 0 to -60. A
// second call without an end in between would take it to -120, which the flag prevents.
void QKwardenMailBoxViewController::textViewDidBeginEditing(platform::TextView&) {
    if (panelLifted_)
        return;
    panelLifted_ = true;
    vw_bg_->setFrame(vw_bg_->frame().offsetBy(0, -kPanelLift));
}

// Takes back exactly one lift: -60 + 60 = 0. Without the flag, an end with no begin before it
// would push the panel down to 60.
void QKwardenMailBoxViewController::textViewDidEndEditing(platform::TextView&) {
    if (!panelLifted_)
        return;
    panelLifted_ = false;
    vw_bg_->setFrame(vw_bg_->frame().offsetBy(0, kPanelLift));
}

// The result is inverted: when endsEditingOnReturn reports true, the key has been used up to end
// the editing, and the false returned here keeps its text out of the content.
bool QKwardenMailBoxViewController::textViewShouldChangeTextInRange(platform::TextView& view,
                                                                    platform::TextRange,
                                                                    std::string_view text) {
    return !core::endsEditingOnReturn(view, text);
}

int QKwardenMailBoxViewController::pickerViewNumberOfRowsInComponent(int) const {
    return static_cast<int>(arrOfcon_.size());
}

std::shared_ptr<platform::Label> QKwardenMailBoxViewController::pickerViewViewForRow(
    int row, int component) const {
    // arrOfcon_ is filled in viewDidLoad, so before that any row gets null. Afterwards rows 0 to 2
    // of component 0 get a label.
    if (component != 0 || row < 0 || row >= static_cast<int>(arrOfcon_.size()))
        return nullptr;
    auto label = core::createLabel({0, 0, 320, 30}, arrOfcon_[static_cast<std::size_t>(row)], 14,
                                   platform::Color::black());
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

void QKwardenMailBoxViewController::pickerViewDidSelectRow(int row, int) {
    // The row is kept even when there is no picker view to remove.
    currentSelectCount_ = row;
    if (pickerView_)
        pickerView_->removeFromSuperview();
}

}  // namespace features
