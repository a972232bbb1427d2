// The developer log box keeps the latest lines only.
#include <gtest/gtest.h>

#include <string>

#include "platform/debug_log.h"

namespace {

TEST(DebugLog, KeepsTheLatestThousandLines) {
  platform::DebugLog log;
  for (int i = 0; i < 1003; ++i)
    log.Add(std::to_string(i));
  ASSERT_EQ(log.Lines().size(), platform::DebugLog::kMaxLines);
  EXPECT_EQ(log.Lines().front(), "3");
  EXPECT_EQ(log.Lines().back(), "1002");
}

}  // namespace
