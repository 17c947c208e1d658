#pragma once
// Pins the local time zone to China's for every test of the program that includes this, so
// local times read the same on any machine.

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace testing_support {

class ShanghaiZone : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
};

inline const auto* const kShanghaiZone = ::testing::AddGlobalTestEnvironment(new ShanghaiZone);

}  // namespace testing_support
