/*
 * Registers builder functions under layout names and checks what a load returns and what it tells
 * the owner. While a load runs, the builder gets a LayoutContext, through which its views go to
 * the owner's outlets and it asks for the owner's actions; lambdas in the tests keep what arrives,
 * so it can be compared with the returned list. The registry is shared by the whole process, so it
 * is emptied before and after each test.
 */
#include "platform/ui/LayoutRegistry.h"

#include <gtest/gtest.h>

#include "platform/ui/View.h"

using namespace platform;

namespace {

class LayoutRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { LayoutRegistry::shared().reset(); }
    void TearDown() override { LayoutRegistry::shared().reset(); }
};

// A layout of two top-level views: a header with a tagged button-like view wired to an
// action, and a footer; outlets for both and one the owner does not have.
std::vector<std::shared_ptr<View>> buildCell(LayoutContext& context) {
    auto header = std::make_shared<View>(Rect{0, 0, 320, 44});
    auto button = std::make_shared<View>(Rect{10, 5, 30, 30});
    button->setTag(7);
    header->addSubview(button);
    auto footer = std::make_shared<View>(Rect{0, 44, 320, 20});
    context.connect("header", header);
    context.connect("footer", footer);
    context.connect("unknown", footer);
    // An owner need not bind the action, as in the second test, so the result is tested before it
    // is called.
    if (auto action = context.action("tapped:")) {
        action(button);
    }
    return {header, footer};
}

TEST_F(LayoutRegistryTest, BuildsTopLevelObjectsInOrderAndBindsByName) {
    LayoutRegistry::shared().registerLayout("StatusCell", buildCell);
    std::shared_ptr<View> header, footer, sender;
    LayoutBindings owner;
    owner.outlet("header", [&](const std::shared_ptr<View>& v) { header = v; })
        .outlet("footer", [&](const std::shared_ptr<View>& v) { footer = v; })
        .action("tapped:", [&](const std::shared_ptr<View>& v) { sender = v; });

    auto objects = LayoutRegistry::shared().loadLayout("StatusCell", &owner);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.front(), header);
    EXPECT_EQ(objects.back(), footer);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->tag(), 7);

    // Each load builds new objects.
    auto again = LayoutRegistry::shared().loadLayout("StatusCell");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(again.front(), objects.front());
}

TEST_F(LayoutRegistryTest, UnknownNamesAndMissingOutletsAreHarmless) {
    EXPECT_TRUE(LayoutRegistry::shared().loadLayout("Nothing").empty());
    EXPECT_FALSE(LayoutRegistry::shared().hasLayout("Nothing"));

    std::vector<std::string> missing;
    LayoutRegistry::shared().registerLayout("Cell", [&](LayoutContext& context) {
        auto v = buildCell(context);
        // Asked after buildCell has made its connect calls, since before them no outlet could be
        // known to be missing.
        missing = context.missingOutlets();
        return v;
    });
    LayoutBindings owner;
    owner.outlet("header", [](const std::shared_ptr<View>&) {});
    EXPECT_EQ(LayoutRegistry::shared().loadLayout("Cell", &owner).size(), 2u);
    // Only header is bound, so the other two connect calls are listed, in the order they were
    // made.
    EXPECT_EQ(missing, (std::vector<std::string>{"footer", "unknown"}));

    LayoutRegistry::shared().removeLayout("Cell");
    EXPECT_FALSE(LayoutRegistry::shared().hasLayout("Cell"));
}

}  // namespace
