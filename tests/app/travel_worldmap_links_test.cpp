// The program's wiring of the world map and magic map items: the hot-key
// bar's and the bag's uses of the world-map item reach the world map window,
// the bag's use of a magic map reaches the magic map with its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links.h"
#include "features/travel/magic_map.h"
#include "features/travel/world_map.h"
#include "hud/hotkey_links.h"
#include "items/item_use.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"

namespace {

class TravelWorldmapLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &player_;
    player_.SceneNumber = 12100;
    player_.Inventory[3].ItemId = 34004;
    WorldMapForm = &world_;
    MagicMap = &magic_;
    WireTravelWorldmapLinks();
  }
  void TearDown() override {
    HotKeyLinks().UseMapItem = nullptr;
    ItemUseLinks().UseWorldMapItem = nullptr;
    ItemUseLinks().UseMagicMap = nullptr;
    MagicMap = nullptr;
    WorldMapForm = nullptr;
    LocalPlayer = nullptr;
  }

  TPlayer player_;
  TKz_WorldMapForm world_;
  TMagicMap magic_;
  std::vector<std::string> told_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { told_.push_back(text); }};
};

TEST_F(TravelWorldmapLinks, ItemUsesReachTheirWindows) {
  HotKeyLinks().UseMapItem(3);
  ItemUseLinks().UseWorldMapItem(3);
  EXPECT_EQ(told_, (std::vector<std::string>{"Can be used only at Worldmap",
                                             "Can be used only at Worldmap"}));
  told_.clear();
  player_.TeamRole = 1;
  ItemUseLinks().UseMagicMap(4, 2);
  EXPECT_EQ(told_, std::vector<std::string>{"Can't do in team"});
  player_.TeamRole = 0;
  ItemUseLinks().UseMagicMap(4, 2);
  EXPECT_TRUE(magic_.Visible);
  EXPECT_EQ(magic_.ItemSlot, 4);
  EXPECT_EQ(magic_.ItemKind, 2);
  magic_.Hide();
}

}  // namespace
