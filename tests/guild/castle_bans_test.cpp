// The castle's own scenes refuse trading and stalls, each with its own
// notice; every other scene passes silently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Runs both ban checks over the castle scenes and their neighbours, while a recording box notes
// each text with its duration.
TEST(CastleBans, OnlyTheCastleScenesRefuseAndTellWhy) {
  std::vector<std::string> told;
  fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
    told.push_back(text + "/" + std::to_string(ms));
  });
  for (const uint16_t map : {10065, 10066, 10068}) {
    SCOPED_TRACE(map);
    // Cleared for each scene, so each must give both notices itself, in call order.
    told.clear();
    EXPECT_TRUE(TCastleManage::CheckTradeBan(map));
    EXPECT_TRUE(TCastleManage::CheckStallBan(map));
    EXPECT_EQ(told, (std::vector<std::string>{"Can't trade here/2000", "Stalls not allowed/2000"}));
  }
  told.clear();
  // 10067 lies between refused scenes, so a plain range check would fail here.
  for (const uint16_t map : {10064, 10067, 10069, 1000}) {
    EXPECT_FALSE(TCastleManage::CheckTradeBan(map)) << map;
    EXPECT_FALSE(TCastleManage::CheckStallBan(map)) << map;
  }
  EXPECT_TRUE(told.empty());
}

}  // namespace
