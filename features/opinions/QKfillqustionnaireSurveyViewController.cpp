/*
 * Builds a questionnaire form as a four-row table and keeps a single choice per question. Loading
 * the view creates the table, which then asks back for heights and cells, and each cell receives a
 * panel made by questionPanel. A checkbox tap goes through its question's handler to pointClick,
 * which updates the button images, the per-question state and the user defaults. Tags link these
 * parts: they identify the box to untick and are also the stored answer.
 */
#include "features/opinions/QKfillqustionnaireSurveyViewController.h"

#include <string>

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/ReturnKey.h"
#include "features/opinions/btnOfpoint.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace features {
namespace {

using platform::Rect;
using Self = QKfillqustionnaireSurveyViewController;
using Click = void (Self::*)(platform::Button&);

// Indexed by table row: row 0 is the heading and rows 1 to 3 are the questions, so row r shows
// question index r - 1.
constexpr double kRowHeights[4] = {60, 80, 140, 240};
// How much taller than a new row view each row's panel is.
constexpr double kPanelExtra[4] = {10, 28, 90, 180};

struct Option {
    const char* text;
    Rect label;
    platform::Point box;
};

std::shared_ptr<platform::Label> questionLabel(const Rect& frame, const char* text) {
    return core::createLabel(frame, text, 14, platform::Color::darkGray());
}

std::shared_ptr<platform::Label> optionLabel(const Rect& frame, const char* text, bool centred) {
    auto label = core::createLabel(frame, text, 13, platform::Color::black());
    label->setTextAlignment(centred ? platform::TextAlignment::Center
                                    : platform::TextAlignment::Left);
    return label;
}

}  // namespace

QKfillqustionnaireSurveyViewController::QKfillqustionnaireSurveyViewController() = default;
QKfillqustionnaireSurveyViewController::~QKfillqustionnaireSurveyViewController() = default;

// The controller must already be owned by a shared_ptr here, because buildTbContent calls
// shared_from_this().
void QKfillqustionnaireSurveyViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    buildTbContent();
}

void QKfillqustionnaireSurveyViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "问卷调查填写").title;
}

void QKfillqustionnaireSurveyViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKfillqustionnaireSurveyViewController::buildTbContent() {
    auto self = std::static_pointer_cast<Self>(shared_from_this());
    tbView_ = std::make_shared<platform::TableView>(Rect{0, 0, 320, view()->bounds().height() - 45},
                                                    platform::TableViewStyle::Plain);
    // The controller owns the table, so the table gets weak pointers back; strong ones would form
    // a cycle and keep both alive.
    tbView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    tbView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    tbView_->setBackgroundView(nullptr);
    tbView_->setBackgroundColor(platform::Color::whiteColor());
    tbView_->setAllowsSelection(false);
    view()->addSubview(tbView_);
}

int QKfillqustionnaireSurveyViewController::tableViewNumberOfRowsInSection(platform::TableView&,
                                                                           int) {
    return 4;
}

double QKfillqustionnaireSurveyViewController::tableViewHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    return indexPath.row >= 0 && indexPath.row < 4 ? kRowHeights[indexPath.row] : 55;
}

std::shared_ptr<platform::TableViewCell>
QKfillqustionnaireSurveyViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    // A new cell on each call means that a panel is never added on top of an older one, as could
    // happen with a reused cell.
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                          "SimpleTableIdentifier");
    cell->textLabel()->setFont(platform::Font::fontWithName("楷体", 6));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setUserInteractionEnabled(true);
    // The height passed on is that of the new cell, not of the table row. If it is 44, row 1 gets
    // a panel of 44 + 28 = 72 that starts at 3 and ends at 75, inside the row's 80.
    if (indexPath.row >= 0 && indexPath.row < 4)
        cell->contentView()->addSubview(questionPanel(indexPath.row, cell->frame().height()));
    return cell;
}

std::shared_ptr<platform::View> QKfillqustionnaireSurveyViewController::questionPanel(
    int row, double cellHeight) {
    auto self = std::static_pointer_cast<Self>(shared_from_this());
    auto panel =
        std::make_shared<platform::ImageView>(Rect{10, 3, 300, cellHeight + kPanelExtra[row]});
    panel->setBackgroundColor(platform::Color::whiteColor());
    // Row 0 holds just a label; the panels of rows 1 to 3 must accept touches or their buttons
    // would get none.
    panel->setUserInteractionEnabled(row > 0);
    // Common set-up for a checkbox. The lambda captures by reference, which holds because it is
    // called only before questionPanel returns.
    auto checkbox = [&](std::shared_ptr<platform::Button> box, platform::Point at, int tag,
                        Click click) {
        box->setFrame({at.x, at.y, 20, 20});
        box->setTag(tag);
        box->setImage(platform::Image::imageNamed("question_checkbox.png"),
                      platform::ControlState::Normal);
        box->addTarget(self, click, platform::ControlEvents::TouchUpInside);
        panel->addSubview(box);
    };
    // Adds a label and a box per option and numbers the boxes upward from the question's first
    // tag: the four options of question index 0 get 2100 to 2103. First tags are ten apart, so an
    // eleventh option would share a tag with the next question.
    auto options = [&](std::initializer_list<Option> list, int question, Click click) {
        int tag = kFirstTags[question];
        for (const Option& option : list) {
            panel->addSubview(optionLabel(option.label, option.text, question < 2));
            auto box = std::make_shared<btnOfpoint>();
            box->setSelectIf(false);
            checkbox(box, option.box, tag++, click);
        }
    };
    switch (row) {
        case 0: {
            auto heading = core::createLabel({10, 18, 280, 18}, "Dravel区房管中心调查问卷", 18,
                                             platform::Color::black());
            heading->setTextAlignment(platform::TextAlignment::Center);
            panel->addSubview(heading);
            break;
        }
        case 1:
            panel->addSubview(
                questionLabel({10, 8, 290, 15}, "1、您对房产办理窗口的运作总体印象如何"));
            options({{"很好", {30, 43, 40, 15}, {13, 40}},
                     {"较好", {100, 43, 40, 15}, {83, 40}},
                     {"一般", {170, 43, 40, 15}, {153, 40}},
                     {"不理想", {245, 43, 40, 15}, {223, 40}}},
                    0, &Self::atbtnPointClick);
            break;
        case 2:
            panel->addSubview(
                questionLabel({10, 8, 300, 15}, "2、您对房产登记受理窗口政务公开制是否满意"));
            options({{"满意", {35, 38, 40, 15}, {13, 35}},
                     {"一般", {100, 38, 40, 15}, {83, 35}},
                     {"不满意", {172, 38, 40, 15}, {152, 35}}},
                    1, &Self::bbtnPointClick);
            textView_ = core::createTextView(std::weak_ptr<platform::TextViewDelegate>(self));
            textView_->setFrame({30, 75, 240, 50});
            panel->addSubview(textView_);
            break;
        case 3: {
            panel->addSubview(
                questionLabel({10, 8, 300, 15}, "3、您认为房产登记窗口在以下方面有待提高"));
            const Option third[] = {
                {"适当增加受理窗口，提高服务效率", {40, 38, 260, 15}, {14, 35}},
                {"开通房产登记业务电话及时查阅等业务受理", {40, 63, 260, 15}, {14, 60}},
                {"加强窗口受理前的现场指导、咨询服务", {40, 88, 260, 15}, {14, 85}},
            };
            for (int i = 0; i < 3; ++i) {
                panel->addSubview(optionLabel(third[i].label, third[i].text, false));
                std::shared_ptr<platform::Button> box =
                    i == 0 ? std::make_shared<btnOfpoint>()
                           : platform::Button::buttonWithType(platform::ButtonType::Custom);
                checkbox(box, third[i].box, kFirstTags[2] + i, &Self::cbtnPointClick);
            }
            auto submit = platform::Button::buttonWithType(platform::ButtonType::Custom);
            submit->setFrame({70, 130, 160, 50});
            submit->setImage(platform::Image::imageNamed("submit_btn.png"),
                             platform::ControlState::Normal);
            submit->addTarget(self, &Self::btnSubmitToService,
                              platform::ControlEvents::TouchUpInside);
            panel->addSubview(submit);
            break;
        }
    }
    return panel;
}

// The action receives only the button, so a separate handler per question supplies the question
// index.
void QKfillqustionnaireSurveyViewController::atbtnPointClick(platform::Button& sender) {
    pointClick(0, sender);
}

void QKfillqustionnaireSurveyViewController::bbtnPointClick(platform::Button& sender) {
    pointClick(1, sender);
}

void QKfillqustionnaireSurveyViewController::cbtnPointClick(platform::Button& sender) {
    pointClick(2, sender);
}

// Moves the tick within one question. If 2100 is ticked and 2102 is tapped, 2100 is unticked
// through formerTag, 2102 gets the ticked image, and 2102 becomes both formerTag and the value
// stored under "aclick".
void QKfillqustionnaireSurveyViewController::pointClick(int question, platform::Button& sender) {
    // Must be read before the former box is unticked. When the tapped box is itself the ticked
    // one, that step clears its selected state, and a later read would see false and tick it
    // again.
    const bool wasTicked = sender.isSelected();
    platform::console("*******btn.tag = " + std::to_string(sender.tag()) +
                      ",btn.selected = " + (wasTicked ? "1" : "0"));
    Question& q = questions_[question];
    auto untick = [](platform::Button& box) {
        box.setImage(platform::Image::imageNamed("question_checkbox.png"),
                     platform::ControlState::Normal);
        box.setSelected(false);
    };
    // Before the first tap formerTag is 0, which is no option's tag, so there is nothing to look
    // up. The cast also skips a view that is missing or is no button.
    if (q.loaded) {
        if (auto former =
                std::dynamic_pointer_cast<platform::Button>(tbView_->viewWithTag(q.formerTag)))
            untick(*former);
    }
    q.loaded = true;
    if (wasTicked) {
        untick(sender);
        return;
    }
    sender.setImage(platform::Image::imageNamed("question_checkbox_click.png"),
                    platform::ControlState::Normal);
    sender.setSelected(true);
    q.formerTag = sender.tag();
    // The stored number is the tag itself, not an option index: 2111 under "bclick" stands for the
    // second option of question 2.
    platform::UserDefaults::standardUserDefaults()->setInteger(sender.tag(), kKeys[question]);
}

void QKfillqustionnaireSurveyViewController::btnSubmitToService() {
    auto defaults = platform::UserDefaults::standardUserDefaults();
    // There is no request for questionnaire answers: the stored ones are only read.
    [[maybe_unused]] std::int64_t answers[3] = {defaults->integerForKey(kKeys[0]),
                                                defaults->integerForKey(kKeys[1]),
                                                defaults->integerForKey(kKeys[2])};
    // textView_ is null until the cell of question 2 has been built, and the comment is then
    // empty.
    [[maybe_unused]] std::string comment = textView_ ? textView_->text() : std::string();
}

void QKfillqustionnaireSurveyViewController::textViewDidBeginEditing(platform::TextView&) {
    // The comment field starts at 60 + 80 + 3 + 75 = 218 in the table's content, so an offset of
    // 100 brings it up to 118.
    tbView_->setContentOffset({0, kCommentScroll}, true);
}

void QKfillqustionnaireSurveyViewController::textViewDidEndEditing(platform::TextView&) {
    tbView_->setContentOffset({0, 0}, true);
}

bool QKfillqustionnaireSurveyViewController::textViewShouldChangeTextInRange(
    platform::TextView& view, platform::TextRange, std::string_view text) {
    // True from the helper becomes false here, which keeps the typed text, such as the return that
    // ends editing, out of the field.
    return !core::endsEditingOnReturn(view, text);
}

}  // namespace features
