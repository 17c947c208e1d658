// The login's answer is the registered redirect address itself; addresses that only look like
// it are ordinary pages.

#include <gtest/gtest.h>

#include "platform/tencent/TCWBLoginAnswer.h"

namespace {

using platform::tcwbLoginAnswer;

constexpr const char* kRedirect = "http://127.0.0.1:8080/tencent/callback";

TEST(TCWBLoginAnswerTest, OnlyTheRedirectAddressItselfIsTheAnswer) {
    struct Case {
        const char* address;
        bool answer;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/tencent/callback#access_token=t&openid=o", true},
        {"HTTP://127.0.0.1:8080/tencent/callback?x=1#access_token=t", true},
        {"http://127.0.0.1:8080/tencent/callback#", true},
        {"http://127.0.0.1:8080/tencent/callback", false},  // no fragment
        {"https://127.0.0.1:8080/tencent/callback#access_token=t", false},
        {"http://127.0.0.1:8081/tencent/callback#access_token=t", false},
        {"http://127.0.0.1/tencent/callback#access_token=t", false},
        {"http://127.0.0.1:8080/tencent/callback2#access_token=t", false},
        {"http://127.0.0.1:8080/tencent/callback/x#access_token=t", false},
        {"http://127.0.0.1:8080/tencent#access_token=t", false},
        {"http://127.0.0.1:8080@evil.test/tencent/callback#access_token=t", false},
        {"http://evil.test/?r=http://127.0.0.1:8080/tencent/callback#access_token=t", false},
        {"http://127.0.0.1.evil.test:8080/tencent/callback#access_token=t", false},
        {"javascript:http://127.0.0.1:8080/tencent/callback#access_token=t", false},
        {"http://127.0.0.1:80x/tencent/callback#access_token=t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tcwbLoginAnswer(c.address, kRedirect).has_value(), c.answer) << c.address;
}

TEST(TCWBLoginAnswerTest, TheFragmentIsReadAsExactPairs) {
    auto values = tcwbLoginAnswer(
        std::string(kRedirect) +
            "#xaccess_token=bad&access_token=a%2Bb+c&openid=o&nick=%E5%8C%BA&x=%FF&access_token=2",
        kRedirect);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("access_token"), "a+b+c");  // the first one; "+" stays a plus
    EXPECT_EQ(values->at("xaccess_token"), "bad");
    EXPECT_EQ(values->at("nick"), "区");
    EXPECT_EQ(values->count("x"), 0u);  // not UTF-8
}

}  // namespace
