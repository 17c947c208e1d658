// The talent service hub: its two entries and what each opens, the data-source line from the
// settings.

#include "features/talent/QKtalentServiceViewController.h"

#include "core/ui/widgets/listTitleDisplayTb.h"
#include "features/talent/QKenterpriseRecruitmentViewController.h"
#include "features/talent/QKsearchJobViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/features/TalentScreenFixture.h"

namespace {

using namespace platform;
using features::QKenterpriseRecruitmentViewController;
using features::QKsearchJobViewController;
using features::QKtalentServiceViewController;

// Shows the talent service hub and checks its two entry rows, the data-source line and the screens
// the entries open. open() puts a site name and host into the application's settings and then
// shows the hub, whose line is made from them. The tests tap the real rows and look at the top of
// the navigation stack; rows that do not exist are reached by calling the selection method
// directly.
class TalentHubTest : public featuretest::TalentScreenTest {
  protected:
    void open() {
        // Starts from the current settings and changes two fields, so the other settings keep
        // their values. This has to come before the hub is shown, or its line would lack these
        // names.
        Settings settings = core::currentSettings();
        settings.data_source_site_name = "云溪人才网";
        settings.data_source_host = "www.talent.test";
        core::setCurrentSettings(settings);
        hub = std::make_shared<QKtalentServiceViewController>();
        showRoot(hub);
        settle();
        hub->entryList()->layoutIfNeeded();
    }
    std::shared_ptr<QKtalentServiceViewController> hub;
};

TEST_F(TalentHubTest, ShowsTwoEntriesOverTheDataSourceLine) {
    open();
    EXPECT_EQ(hub->titleLabel()->text(), "人才服务");
    auto entries = hub->entryList();
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->frame(), Rect(0, 0, 320, 110));
    ASSERT_EQ(entries->numberOfRowsInSection(0), 2);
    EXPECT_EQ(hub->arr_tbcontent()[0]["title"].text(), "企业招聘");
    EXPECT_EQ(hub->arr_tbcontent()[1]["title"].text(), "职位搜索");

    // The label starts 64 points above the bottom of the loaded height and is 20 tall, so it ends
    // 44 points above that bottom.
    auto line = hub->dataSourceLabel();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "数据来源“云溪人才网”（www.talent.test）");
    // Placed by the view's height as it was loaded (the application frame).
    EXPECT_EQ(line->frame(), Rect(0, Screen::main().applicationFrame().height() - 64, 320, 20));
    EXPECT_EQ(line->textColor(), Color::red());
    EXPECT_EQ(line->textAlignment(), TextAlignment::Center);
}

TEST_F(TalentHubTest, TheEntriesOpenTheRecruitmentListAndTheSearchForm) {
    open();
    auto entry = hub->entryList()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(entry);
    tapAt(centreOf(*entry));
    settle();
    auto list =
        std::dynamic_pointer_cast<QKenterpriseRecruitmentViewController>(nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->kind(), 0);

    // The second opens a new job search form.
    nav->popViewControllerAnimated(false);
    // The hub has to be on top again before the next row is looked up and tapped.
    settle();
    auto search = hub->entryList()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(search);
    tapAt(centreOf(*search));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<QKsearchJobViewController>(nav->topViewController()));

    // Rows outside the two open nothing.
    nav->popViewControllerAnimated(false);
    settle();
    // The valid rows are 0 and 1, so 2 is the first index past the end and -1 the last one before
    // the start.
    hub->ListTitleTbSelectSpecificRow(2);
    hub->ListTitleTbSelectSpecificRow(-1);
    settle();
    EXPECT_EQ(nav->topViewController(), hub);
}

}  // namespace
