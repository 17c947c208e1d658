// The mailbox form against the sample site: the submission body byte for byte from an untouched
// and from a filled form, the letter-type popover, the panel lifted while the content is
// edited, and the only feedback, the request layer's alert of a non-zero "error".

#include "features/mailbox/QKwardenMailBoxViewController.h"

#include "core/net/ErrorSink.h"
#include "core/ui/kit/AlertMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/widgets/PopoverController.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using features::QKwardenMailBoxViewController;
using features::RowTableForMail;

// Fills in and submits the mailbox form by taps and typed text, and compares the body the server
// logged with the expected JSON. SetUp shows a new form with the alert error sink installed; the
// helpers type, choose a letter type and submit, and submissions() reads back what arrived at this
// path. The form shows nothing on success, so the tests rely on the server's log for what was sent
// and on the shown alerts for errors.
constexpr const char* kMailbox = "/qeltAPI/Add/submitmailbox.ashx";

class MailBoxTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        // The sink has to be in place before a test submits, since it is what turns a non-zero
        // "error" into an alert.
        core::installAlertErrorSink();
        mailbox = std::make_shared<QKwardenMailBoxViewController>();
        showRoot(mailbox);
        settle();
    }
    // Undoes SetUp in reverse: the form goes first, then the sink is replaced by an empty one, and
    // the base fixture comes last. The sink is set through a free function and would otherwise
    // outlast this test.
    void TearDown() override {
        mailbox.reset();
        core::setErrorSink({});
        FeatureScreenTest::TearDown();
    }
    std::vector<devserver::Request> submissions() { return log().entriesForPath(kMailbox); }
    // Taps submit and waits for the answer to come back.
    void submit() {
        // Counted before the tap, so that a second submission in the same test waits for its own
        // request and not for an earlier one.
        std::size_t before = submissions().size();
        tapAt(centreOf(*mailbox->submitButton()));
        ASSERT_TRUE(waitUntil([&] { return submissions().size() > before; }));
        // The condition is never true, so this just lets 0.2 s pass. The log shows that the
        // request has arrived, not that its answer is back. The false result is expected and
        // ignored.
        waitUntil([] { return false; }, 0.2);
        settle(0.5);
    }
    // The tap moves the focus to the field, because insertText() names no field itself. The text
    // is added to what the field holds: typing into the content leaves "新建内容" in front.
    void type(const std::shared_ptr<View>& field, const std::string& text) {
        tapAt(centreOf(*field));
        settle(0.3);
        app().insertText(text);
    }
    void chooseType(int row) {
        tapAt(centreOf(*mailbox->dropDownButton()));
        settle();
        auto list = mailbox->controller();
        ASSERT_TRUE(list);
        auto table = list->tableView();
        // The row's rectangle is read next, so the table is laid out first. That rectangle is in
        // the table's coordinates and goes through onScreen() before it can be tapped.
        table->layoutIfNeeded();
        Rect r = table->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        tapAt(onScreen(*table, {r.midX(), r.midY()}));
        settle();
    }

    std::shared_ptr<QKwardenMailBoxViewController> mailbox;
};

TEST_F(MailBoxTest, AnUntouchedFormSendsItsTextsAsTheyStand) {
    EXPECT_EQ(mailbox->titleLabel()->text(), "区长信箱");
    EXPECT_EQ(mailbox->fdVw_style()->tag(), 3000);
    EXPECT_EQ(mailbox->fdVw_style()->placeholder(), "选择类型");
    EXPECT_EQ(mailbox->fdVw_name()->placeholder(), "请输入您的真实姓名");
    EXPECT_EQ(mailbox->fdVw_phonenum()->placeholder(), "请输入您的联系电话和手机");
    EXPECT_EQ(mailbox->textView_content()->text(), "新建内容");
    EXPECT_EQ(mailbox->vw_bg()->frame().origin, Point(0, 0));
    EXPECT_EQ(mailbox->vw_bg()->frame().width(), 320);
    // These three are not the popover's rows; the list there has four of its own, such as 举报信 in
    // row 0 and 表扬信 in row 2.
    EXPECT_EQ(mailbox->arrOfcon(), (std::vector<std::string>{"公开信", "保密信", "探讨信"}));

    submit();
    auto sent = submissions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // Compared as raw text, so the order of the keys and the absence of spaces count too. A
    // placeholder is not text, which leaves three values empty, while "新建内容" is the content's real
    // text and is sent.
    EXPECT_EQ(sent[0].body,
              R"({"parameters":{"type":"","username":"","telephone":"","content":"新建内容"}})");
    EXPECT_EQ(sent[0].queryValue("method"), "submitmailbox");
    // Only the presence of the parameter is checked, not its value.
    EXPECT_NE(sent[0].rawQuery.find("sig="), std::string::npos);
    // A successful answer changes nothing.
    EXPECT_TRUE(AlertView::shownAlerts().empty());
    EXPECT_EQ(nav->topViewController(), mailbox);
    EXPECT_EQ(mailbox->textView_content()->text(), "新建内容");
}

TEST_F(MailBoxTest, AFilledFormSendsItsFourKeysInOrder) {
    chooseType(2);
    type(mailbox->fdVw_name(), "张 三&");
    type(mailbox->fdVw_phonenum(), "0571-8888");
    // Editing the content does not clear its first text.
    type(mailbox->textView_content(), "\"路灯\"坏了");
    // Return ends the editing and lets the lifted panel down, so the form is at rest when the
    // submit button is tapped. It adds no line break to the content.
    app().insertReturn();
    settle();
    submit();
    auto sent = submissions();
    ASSERT_EQ(sent.size(), 1u);
    // The quotes inside the content arrive escaped for JSON, while the space and the ampersand in
    // the name arrive as typed.
    EXPECT_EQ(sent[0].body, R"({"parameters":{"type":"表扬信","username":"张 三&",)"
                            R"("telephone":"0571-8888","content":"新建内容\"路灯\"坏了"}})");
    EXPECT_EQ(mailbox->fdVw_name()->text(), "张 三&");  // the form is not cleared
}

TEST_F(MailBoxTest, ThePopoverListsTheTypesAndWritesTheChosenOne) {
    // Has to exist before the row is tapped in order to catch the line printed for it.
    testing_support::ConsoleRecorder console;
    auto dropDown = mailbox->dropDownButton();
    tapAt(centreOf(*dropDown));
    settle();
    auto firstList = mailbox->controller();
    auto firstPopover = mailbox->popover();
    ASSERT_TRUE(firstList && firstPopover);
    EXPECT_TRUE(firstPopover->isPopoverVisible());
    EXPECT_EQ(firstPopover->popoverContentSize(), Size(150, 185));
    EXPECT_EQ(firstPopover->tintColor(), PopoverController::darkTintColor());
    EXPECT_EQ(firstList->title(), "选择类型");
    EXPECT_EQ(dropDown->backgroundImageForState(ControlState::Normal),
              Image::imageNamed("pulldown_btnnn_click.png"));
    auto table = firstList->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 4);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    // The leading spaces belong to the cell's label only; the text written to the form, as for 表扬信
    // below, has none.
    EXPECT_EQ(cell->textLabel()->text(), "         举报信");
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)).height(), 30);

    Rect r = table->rectForRowAtIndexPath(IndexPath::forRow(2, 0));
    tapAt(onScreen(*table, {r.midX(), r.midY()}));
    settle();
    EXPECT_TRUE(console.contains("Row2 is Pressed!"));
    EXPECT_EQ(mailbox->fdVw_style()->text(), "表扬信");
    EXPECT_FALSE(firstPopover->isPopoverVisible());

    // Each tap makes a new list and popover; the button keeps its pressed background.
    chooseType(3);
    // The first list and popover are still held by the local pointers, so their addresses cannot
    // be used again and a different pointer does mean a new object.
    EXPECT_NE(mailbox->controller(), firstList);
    EXPECT_NE(mailbox->popover(), firstPopover);
    EXPECT_EQ(mailbox->fdVw_style()->text(), "要求信");
    EXPECT_EQ(dropDown->backgroundImageForState(ControlState::Normal),
              Image::imageNamed("pulldown_btnnn_click.png"));

    // A list that tells of no row writes nothing.
    mailbox->controller()->setSelectRow(std::nullopt);
    mailbox->tableDidSelected();
    // The four rows are 0 to 3. Index 9 is past them and must leave the earlier choice standing,
    // as having no row did.
    mailbox->controller()->setSelectRow(9);
    mailbox->tableDidSelected();
    EXPECT_EQ(mailbox->fdVw_style()->text(), "要求信");
}

TEST_F(MailBoxTest, EditingTheContentLiftsThePanelOnceAndReturnEndsIt) {
    const double y = mailbox->vw_bg()->frame().origin.y;
    auto content = mailbox->textView_content();
    tapAt(centreOf(*content));
    settle(0.3);
    ASSERT_TRUE(content->isFirstResponder());
    EXPECT_EQ(mailbox->vw_bg()->frame().origin.y, y - 60);
    tapAt(centreOf(*content));  // a second tap while editing moves nothing
    settle(0.3);
    // Lifting on each tap would have put the panel at y - 120 by now.
    EXPECT_EQ(mailbox->vw_bg()->frame().origin.y, y - 60);
    app().insertReturn();
    settle(0.3);
    EXPECT_FALSE(content->isFirstResponder());
    EXPECT_EQ(mailbox->vw_bg()->frame().origin.y, y);
    EXPECT_EQ(content->text(), "新建内容");
    // The content has already lost the focus. Lowering the panel again here would leave it at y +
    // 60.
    content->resignFirstResponder();
    EXPECT_EQ(mailbox->vw_bg()->frame().origin.y, y);
}

TEST_F(MailBoxTest, OnlyANonZeroErrorShowsTheAlertAndTheFormStays) {
    server->route("POST", kMailbox, [](const devserver::Request&, devserver::Response& r) {
        // The error is the string "1" and not a number, and it still counts as non-zero.
        r.setJson(R"({"error":"1","errormsg":"信件提交失败","message":""})");
    });
    type(mailbox->fdVw_name(), "李四");
    submit();
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    EXPECT_EQ(AlertView::shownAlerts()[0].message, "信件提交失败");
    EXPECT_EQ(mailbox->fdVw_name()->text(), "李四");
    EXPECT_EQ(nav->topViewController(), mailbox);
}

}  // namespace
