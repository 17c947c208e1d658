/*
 * Loads one job and shows it as a four-row table. viewDidLoad sends the request, requestFinished
 * checks and parses the answer, fillFields copies the values into the string members, and
 * buildTable then puts up the table whose rows are made from those members. The two Line tables
 * drive both the copying and the drawing, so caption, answer key, position and field of a value
 * stay together in one entry. Tapping the third or fourth row opens a company screen with the
 * company name taken from the answer.
 */
#include "features/talent/QKJobDetailViewController.h"

#include <string_view>

#include "core/models/QKjobDetailModel.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/DistrictListViewController.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "features/talent/QKcompanyProfileViewController.h"
#include "features/talent/QKspecificCompanyViewController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace features {

using platform::Color;
using platform::Rect;

namespace {

// The district request time-out.
constexpr double kTimeOutSeconds = 30;
// Values start where the captions end: five full-width characters at 13 points take about 65
// points, and from x 10 that reaches 75.
constexpr double kValueX = 75;

Color captionGrey() {
    return Color::fromRgb24(0x666666);
}

// addLabel:withText:withFont:withColor: a one-line label.
std::shared_ptr<platform::Label> addLabel(const Rect& frame, std::string_view text, double fontSize,
                                          const Color& color) {
    return core::createLabel(frame, text, fontSize, color);
}

// addVariableLabel:withText:withFont:withTextColor: as many lines as the text needs, fitted.
std::shared_ptr<platform::Label> addVariableLabel(const Rect& frame, std::string_view text,
                                                  double fontSize, const Color& color) {
    auto label = core::createLabel(frame, text, fontSize, color);
    // The line limit has to be lifted before sizeToFit, or the label would be fitted as a single
    // line.
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::TextAlignment::Left);
    label->sizeToFit();
    return label;
}

// A text value as it is, a number in its decimal form; anything else (or no value) shows
// nothing.
std::string shownValue(const platform::Value& value) {
    if (value.isText())
        return value.text();
    // The number 3 shows as "3" and zero as "0". A missing key, null, boolean, list or object
    // falls through to the empty string, which leaves the caption with nothing beside it.
    if (value.isInteger() || value.isDouble())
        return value.description();
    return {};
}

std::shared_ptr<platform::TableViewCell> newCell() {
    auto cell = core::DistrictListViewController::makeRowCell();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    cell->textLabel()->setFont(platform::Font::fontWithName("楷体", 6));
    return cell;
}

}  // namespace

// The y values are positions inside the single job block row, not row numbers. Lines are 13 points
// high, so the last one here ends at 161 + 13 = 174, above the description heading at 194. A new
// line needs a free y as well as its key and member; fillFields and jobBlockCell then pick it up
// by themselves. The keys are looked up exactly as spelled here.
const std::array<QKJobDetailViewController::Line, 8>& QKJobDetailViewController::jobLines() {
    static const std::array<Line, 8> lines = {{
        {"工作年限：", "jobseniority", 31, &QKJobDetailViewController::str_workTime_},
        {"发布时期：", "time", 48, &QKJobDetailViewController::str_postTime_},
        {"招聘学历：", "degree", 67, &QKJobDetailViewController::str_educationalBg_},
        {"月薪待遇：", "wage", 86, &QKJobDetailViewController::str_treatMent_},
        {"工作性质：", "jdepict", 105, &QKJobDetailViewController::str_natureOfJob_},
        {"招聘人数：", "num", 124, &QKJobDetailViewController::str_numOfPeople_},
        {"职位类别：", "categroy", 143, &QKJobDetailViewController::str_jobOfCategory_},
        {"公司地点：", "location", 161, &QKJobDetailViewController::str_addressOfCompany_},
    }};
    return lines;
}

// These lines sit below the contact heading, which ends at 299 + 17 = 316. The last one ends at
// 396 + 13 = 409, within the 420 points that kRowHeights gives the block.
const std::array<QKJobDetailViewController::Line, 5>& QKJobDetailViewController::contactLines() {
    static const std::array<Line, 5> lines = {{
        {"公司名称：", "companyName", 321, &QKJobDetailViewController::str_nameOfCompany_},
        {"公司地址：", "location", 339, &QKJobDetailViewController::str_address_},
        {"联系电话：", "phone", 358, &QKJobDetailViewController::str_telephone_},
        {"电子邮箱：", "mail", 377, &QKJobDetailViewController::str_email_},
        {"联  系  人：   ", "person", 396, &QKJobDetailViewController::str_linker_},
    }};
    return lines;
}

QKJobDetailViewController::QKJobDetailViewController(std::string contentId, std::string workname)
    : contentId_(std::move(contentId)), workname_(std::move(workname)) {}

// Cancels a request that may still be running, so that it does not call back into a destroyed
// screen. The pointer is null when the view was never loaded.
QKJobDetailViewController::~QKJobDetailViewController() {
    if (request_)
        request_->clearDelegatesAndCancel();
}

void QKJobDetailViewController::pushForRow(platform::ViewController& from,
                                           const platform::Value& row) {
    // The screen has to be owned by a shared_ptr, because viewDidLoad and buildTable call
    // shared_from_this. Without a navigation controller the new screen is simply dropped.
    auto detail =
        std::make_shared<QKJobDetailViewController>(row["id"].text(), row["postName"].text());
    if (auto nav = from.navigationController())
        nav->pushViewController(detail, true);
}

// The bar is set again at each appearance, so coming back from the company profile, which shows a
// title of its own, restores this one.
void QKJobDetailViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    titleLabel_ = core::showPushedTitleBar(*this, "职位详情").title;
    view()->setBackgroundColor(Color::whiteColor());
}

// Goes back one screen, to the one that pushed this detail, and not to the bottom of the stack.
void QKJobDetailViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKJobDetailViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    std::string url = core::QKjobDetailModel::address(contentId_);
    platform::console(url);
    // The log above gets the address as built; the request gets the escaped form.
    request_ = platform::HttpRequest::requestWithUrl(platform::escapeWholeUrl(url));
    request_->setRequestMethod("GET");
    request_->setTimeOutSeconds(kTimeOutSeconds);
    request_->setRedirectPolicy(platform::RedirectPolicy::Follow);
    auto self = std::static_pointer_cast<QKJobDetailViewController>(shared_from_this());
    request_->setReceiver(std::weak_ptr<void>(self));
    request_->setDidFinishOperation(self, &QKJobDetailViewController::requestFinished);
    // A failure leaves the screen as it is.
    request_->onFailed = [](platform::HttpRequest&) {};
    // Started only after the receiver and both handlers are in place, so no outcome can arrive
    // before there is something to take it.
    request_->startAsynchronous();
}

void QKJobDetailViewController::requestFinished(platform::HttpRequest& request) {
    const platform::Bytes& body = request.responseData();
    std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    // The text is only a view of the response's bytes, used within this call. A body in another
    // encoding ends here, before the parser sees it, and no table is made.
    if (!platform::isValidUtf8(text))
        return;
    platform::JsonParseResult parsed = platform::parseJson(text);
    // Only the job's object makes the table; anything else leaves the screen empty.
    if (!parsed.ok() || !parsed.value.isDictionary())
        return;
    // The fields are filled first because the table reads them when it asks for its cells.
    fillFields(parsed.value);
    buildTable();
}

void QKJobDetailViewController::fillFields(const platform::Value& answer) {
    for (const Line& line : jobLines())
        this->*line.field = shownValue(answer[line.key]);
    for (const Line& line : contactLines())
        this->*line.field = shownValue(answer[line.key]);
}

void QKJobDetailViewController::buildTable() {
    // One table per screen: a later call leaves the existing one alone and does not reload it.
    if (tableView_)
        return;
    tableView_ = std::make_shared<platform::TableView>(Rect{0, 5, 320, view()->bounds().height()},
                                                       platform::TableViewStyle::Plain);
    auto self = std::static_pointer_cast<QKJobDetailViewController>(shared_from_this());
    // The table gets weak pointers, since the screen owns the table and strong ones would keep
    // both alive in a cycle.
    tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    tableView_->setBackgroundView(nullptr);
    tableView_->setBackgroundColor(Color::whiteColor());
    view()->addSubview(tableView_);
}

// --- the table ------------------------------------------------------------------------------

int QKJobDetailViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The row count comes from the height list, so adding a height adds a row. Without a case of
    // its own in tableViewCellForRowAtIndexPath that row would be blank.
    return static_cast<int>(kRowHeights.size());
}

double QKJobDetailViewController::tableViewHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= kRowHeights.size())
        return 0;
    return kRowHeights[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<platform::TableViewCell> QKJobDetailViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    switch (indexPath.row) {
        case 0: {
            auto cell = newCell();
            auto title = addLabel({10, 15, 300, 20}, workname_, 17, Color::black());
            title->setTextAlignment(platform::TextAlignment::Center);
            cell->contentView()->addSubview(title);
            return cell;
        }
        case 1:
            return jobBlockCell();
        case 2:
        case 3: {
            auto cell = newCell();
            cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
            cell->contentView()->addSubview(
                addLabel({10, 12, 300, 20}, indexPath.row == 2 ? "企业介绍" : "该企业所有招聘信息",
                         20, Color::black()));
            return cell;
        }
        default:
            return newCell();
    }
}

std::shared_ptr<platform::TableViewCell> QKJobDetailViewController::jobBlockCell() const {
    auto cell = newCell();
    const auto& content = cell->contentView();
    auto addLine = [&](const Line& line, const Color& captionColor) {
        content->addSubview(addLabel({10, line.y, 300, 13}, line.caption, 13, captionColor));
        content->addSubview(
            addLabel({kValueX, line.y, 300, 13}, this->*line.field, 13, Color::black()));
    };
    content->addSubview(addLabel({10, 9, 300, 17}, "职位信息", 17, captionGrey()));
    // The first line is recognised by its y and shares the heading's grey; the other captions are
    // dark grey. This works because no two job lines have the same y.
    for (const Line& line : jobLines())
        addLine(line, line.y == jobLines().front().y ? captionGrey() : Color::darkGray());
    content->addSubview(addLabel({10, 194, 300, 17}, "职位描述", 17, Color::darkGray()));
    // The text grows downwards from y 215 and the next heading stands at a fixed 299, so the
    // description has 84 points. A longer text would need the heading, the contact lines and the
    // row height moved too.
    content->addSubview(addVariableLabel({10, 215, 300, 10}, kDescription, 13, Color::black()));
    content->addSubview(addLabel({10, 299, 300, 17}, "联系方式", 17, Color::darkGray()));
    for (const Line& line : contactLines())
        addLine(line, Color::darkGray());
    return cell;
}

void QKJobDetailViewController::tableViewDidSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    // Stays null for the title and the job block, so tapping them pushes nothing. The name is
    // already filled by then, because the table exists only after fillFields, but it is empty if
    // the answer had none.
    std::shared_ptr<platform::ViewController> next;
    if (indexPath.row == 2)
        next = std::make_shared<QKcompanyProfileViewController>(str_nameOfCompany_);
    else if (indexPath.row == 3)
        next = std::make_shared<QKspecificCompanyViewController>(str_nameOfCompany_);
    auto nav = navigationController();
    if (next && nav)
        nav->pushViewController(next, true);
}

}  // namespace features
