// Answers by round: an answer of the round still current reaches its handler, one of an
// earlier round only the superseded handler; the relays are held until their answer and the
// requests still out are cancelled when the rounds go.

#include "core/ui/kit/AnswerRounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/QKnewsListModel.h"
#include "platform/net/HttpClient.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using platform::Value;

class AnswerRoundsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        server().routePrefix("POST", "/qeltAPI/",
                             [](const devserver::Request& request, devserver::Response& r) {
                                 r.setJson(R"({"error":0,"errormsg":")" +
                                           request.queryValue("topTiltle") + R"(","datas":[]})");
                             });
    }
    // Asks the list of `topic` through `rounds`, noting where its answer went.
    void ask(core::AnswerRounds& rounds, const std::string& topic) {
        auto note = [this](std::string where) {
            return [this, where](const Value&, const Value& message, const Value&) {
                heard.push_back(where + ":" + message.text());
            };
        };
        core::QKnewsListModel::requestFirstPage(
            rounds.receiver(note("current"), note("superseded")), topic);
    }
    std::vector<std::string> heard;
};

TEST_F(AnswerRoundsTest, OnlyTheLatestRoundsAnswersReachTheCurrentHandler) {
    core::AnswerRounds rounds;
    switches().set("/qeltAPI/SelectMessage/newscenter.ashx", {.delaySeconds = 0.3, .times = 1});
    ask(rounds, "a");
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    rounds.beginRound();
    ask(rounds, "b");
    EXPECT_EQ(rounds.pendingCount(), 2u);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"current:b", "superseded:a"}));
    EXPECT_EQ(rounds.pendingCount(), 0u);
}

TEST_F(AnswerRoundsTest, RequestsStillOutAreCancelledWhenTheRoundsGo) {
    switches().set("/qeltAPI/SelectMessage/newscenter.ashx", {.delaySeconds = 0.3});
    {
        core::AnswerRounds rounds;
        ask(rounds, "a");
        ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    }
    EXPECT_EQ(platform::HttpClient::shared().runningRequestCount(), 0u);
    settle(0.5);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
