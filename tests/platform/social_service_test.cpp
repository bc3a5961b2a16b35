/*
 * Initializes the social service with a log capture already listening, then expects exactly one
 * offline notice and IsOnline to be false.
 */
#include "platform/services/social_service.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace engine {
namespace {

TEST(SocialServiceTest, StartsOfflineAndSaysSo) {
  LogCapture log;
  SocialService::Initialize();
  EXPECT_EQ(log.Count(LogLevel::Info, "social service offline"), 1);
  EXPECT_FALSE(SocialService::IsOnline());
}

}  // namespace
}  // namespace engine
