// The Sina login's answer read from an address alone: which addresses are the answer for a
// redirect address, and the token, account id and lifetime its fragment holds, to the limits of
// a 64-bit lifetime.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "microblog/sina/LoginAnswer.h"

namespace {

using microblog::isLoginAnswerAddress;
using microblog::LoginAnswer;

constexpr const char* kRedirect = "http://127.0.0.1:8080/sina/callback";

TEST(LoginAnswerAddress, OnlyTheRedirectEndpointWithAFragment) {
    struct Case {
        const char* address;
        bool isAnswer;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:8080/sina/callback#access_token=t", true},
             Case{"HTTP://127.0.0.1:8080/sina/callback?x=1#access_token=t", true},
             Case{"http://127.0.0.1:8080/sina/callback", false},
             Case{"http://127.0.0.1:8081/sina/callback#access_token=t", false},
             Case{"https://127.0.0.1:8080/sina/callback#access_token=t", false},
             Case{"http://127.0.0.1:8080/sina/callback2#access_token=t", false},
             Case{"http://127.0.0.1:8080@evil.example/sina/callback#access_token=t", false},
             Case{"http://evil.example/?127.0.0.1:8080/sina/callback#access_token=t", false},
             Case{"sina/callback#access_token=t", false},
         }) {
        EXPECT_EQ(isLoginAnswerAddress(c.address, kRedirect), c.isAnswer) << c.address;
    }
    EXPECT_FALSE(isLoginAnswerAddress("http://127.0.0.1:8080/sina/callback#a=1", "not an address"));
}

TEST(LoginAnswerRead, TakesTheFragmentsExactKeysDecoded) {
    auto answer = LoginAnswer::read(std::string(kRedirect) +
                                    "#xaccess_token=bad&access_token=a%2Fb%E9%AB%98&uid=7"
                                    "&expires_in=86400");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->accessToken, "a/b高");
    EXPECT_EQ(answer->uid, "7");
    EXPECT_EQ(answer->lifetimeSeconds, 82800);
    EXPECT_FALSE(answer->cancelled);
    EXPECT_FALSE(LoginAnswer::read("about:blank"));
}

TEST(LoginAnswerRead, AnEmptyOrUnreadableTokenIsNoneAndARefusalSaysSo) {
    auto empty = LoginAnswer::read(std::string(kRedirect) + "#access_token=&uid=7");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->accessToken);
    EXPECT_EQ(empty->uid, "7");
    EXPECT_FALSE(empty->lifetimeSeconds);
    auto bytes = LoginAnswer::read(std::string(kRedirect) + "#access_token=%FF");
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(bytes->accessToken);
    auto refused = LoginAnswer::read(std::string(kRedirect) + "#error_code=21330&error=denied");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->cancelled);
    EXPECT_FALSE(refused->accessToken);
}

TEST(LoginAnswerRead, TheLifetimeLessAnHourSaturatesAtTheLimits) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* expiresIn;
        std::int64_t lifetime;
    };
    for (const Case& c : {
             Case{"3600", 0},
             Case{"1800", -1800},
             Case{"abc", -3600},
             Case{"9223372036854775807", kMax - 3600},
             Case{"99999999999999999999", kMax - 3600},
             Case{"-9223372036854775808", kMin},
             Case{"-9223372036854772208", kMin},
             Case{"-9223372036854772207", kMin + 1},
         }) {
        auto answer =
            LoginAnswer::read(std::string(kRedirect) + "#access_token=t&expires_in=" + c.expiresIn);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->lifetimeSeconds, c.lifetime) << c.expiresIn;
    }
}

}  // namespace
