// The sample files of resources/sample/ load, and a broken file is named in the error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/SampleSiteFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/devserver/SampleData.h"

namespace {

TEST(SampleDataTest, TheCommittedSampleFilesLoad) {
    auto data = devserver::SampleData::load(testing_support::sampleDataFolder());
    // This has to be an ASSERT, as the lines below dereference data.
    ASSERT_TRUE(data) << data.error();
    // Every list pages at least twice at ten rows a page.
    for (const auto& channel : data->newsChannels())
        EXPECT_GT(channel.items.size(), 10u) << channel.name;
    // With ten rows a page, eleven items are the fewest that need a second page, hence the bound
    // of more than 10.
    for (const char* name : {"服务大厅", "招商引资", "政策法规"})
        EXPECT_GT(data->publicList(name)->items.size(), 10u) << name;
    EXPECT_GT(data->albums().size(), 10u);
    for (const auto& album : data->albums())
        EXPECT_GT(album.photos.size(), 10u) << album.title;
    for (const auto& group : data->accountGroups())
        EXPECT_GT(group.accounts.size(), 10u) << group.name;
    EXPECT_GE(data->jobs().size(), 30u);
    EXPECT_GE(data->companies().size(), 4u);
    EXPECT_GT(data->books().size(), 10u);
    EXPECT_GE(data->newspaperIssues().size(), 6u);
    for (const auto& issue : data->newspaperIssues())
        EXPECT_GE(issue.pages.size(), 2u);
    EXPECT_GE(data->topNews().size(), 5u);
    // Only the presence of this list is checked, not its length.
    EXPECT_NE(data->publicList("视频"), nullptr);
    EXPECT_FALSE(data->weather().empty());
    EXPECT_FALSE(data->forumUsers().empty());
}

TEST(SampleDataTest, ABrokenFileIsNamed) {
    testing_support::TemporaryFolder folder;
    // The whole folder is copied, so that talent.json is the one file that differs from the set
    // the test above loads.
    for (const auto& entry :
         std::filesystem::directory_iterator(testing_support::sampleDataFolder())) {
        std::filesystem::copy_file(entry.path(),
                                   std::filesystem::path(folder.path()) / entry.path().filename());
    }
    // The text is valid JSON, but its job has nothing besides an id, so the error has to come from
    // checking the content. The temporary stream closes at the end of the statement, before load
    // reads the file.
    std::ofstream(std::filesystem::path(folder.path()) / "talent.json", std::ios::trunc)
        << R"({"companies": [], "jobs": [{"id": "j1"}]})";
    auto data = devserver::SampleData::load(folder.path());
    ASSERT_FALSE(data);
    EXPECT_NE(data.error().find("talent.json"), std::string::npos) << data.error();
    // The error must also point to the entry inside the file, counted from 0.
    EXPECT_NE(data.error().find("jobs[0]"), std::string::npos) << data.error();
}

}  // namespace
