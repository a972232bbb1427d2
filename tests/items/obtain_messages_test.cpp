// Granted items (23/6, 23/68, 23/203): stacked into the inventory and
// announced in the mid-screen box with the gain sound, or kept quiet where
// the item, the partners, the mini-game or the one-shot flag say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "net/field_codec.h"
#include "tests/items/inventory_messages_fixture.h"

namespace itemtest {
namespace {

using fixtures::BodyWriter;

using ObtainMessagesTest = InventoryMessagesTest;

std::string Grant(uint8_t minor, uint16_t id, uint16_t count, uint8_t plusLevel = 0) {
  fixtures::ItemRecord r;
  r.ItemId = id;
  r.Count = count;
  r.PlusLevel = plusLevel;
  return BodyWriter(23, minor).bytes(fixtures::GrantRecordBytes(r)).take();
}

TEST_F(ObtainMessagesTest, GrantsAreAnnouncedOrKeptQuiet) {
  struct Case {
    const char* Name;
    uint16_t Id;
    uint16_t Count;
    uint8_t PlusLevel;
    uint8_t Game;
    bool PartnerAlong;
    const char* Text;  // nullptr: quiet
  };
  const Case cases[] = {
      {"stack", kHerb, 3, 0, 0, false, "Obtain 3 pcs Herb"},
      {"convert", kConvert, 3, 0, 0, false, "Convert 3 pcs Coin"},
      {"plus level", kSword, 1, 7, 0, false, "Obtain 1 pcs Sword+7"},
      {"plus level off position", kRing, 1, 7, 0, false, "Obtain 1 pcs Ring"},
      {"word 429", kQuiet, 1, 0, 0, false, nullptr},
      {"mini-game 14", kHerb, 2, 0, 14, false, nullptr},
      {"mini-game 13", kHerb, 2, 0, 13, false, "Obtain 2 pcs Herb"},
      {"partner's own item", kFang, 1, 0, 0, true, nullptr},
      {"partner's own item, partner away", kFang, 1, 0, 0, false, "Obtain 1 pcs Fang"},
      {"partner's item of the open set", kFangSet, 1, 0, 0, true, "Obtain 1 pcs Tusk"},
      {"partner's item always told", kFangLoud, 1, 0, 0, true, "Obtain 1 pcs Claw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GainSoundCapture sound;
    for (uint8_t s = 1; s <= 50; ++s)
      player_->Inventory[s].Clear();
    mid_.Texts.clear();
    game_ = c.Game;
    player_->Pets[1]->LookReady = 1;
    player_->Pets[1]->CharId = c.PartnerAlong ? kPartnerNpc : 0;
    Receive(Grant(6, c.Id, c.Count, c.PlusLevel));
    EXPECT_EQ(player_->CountItems(c.Id), c.Count);
    if (c.Text) {
      EXPECT_EQ(mid_.Texts, (ShownList{{c.Text, 1'300}}));
      EXPECT_EQ(sound.Played(), 1);
    } else {
      EXPECT_TRUE(mid_.Texts.empty());
      EXPECT_EQ(sound.Played(), 0);
    }
  }
}

TEST_F(ObtainMessagesTest, QuietFlagKeepsOneGrantQuiet) {
  player_->QuietObtain = 1;
  Receive(Grant(6, kHerb, 1));
  EXPECT_TRUE(mid_.Texts.empty());
  EXPECT_EQ(player_->QuietObtain, 0);
  Receive(Grant(6, kHerb, 1));
  EXPECT_EQ(mid_.Texts.size(), 1u);
}

// Battle grants collect the first five in the obtained list without a word;
// the sixth is told. The battle field counts every one.
TEST_F(ObtainMessagesTest, BattleGrantsCollectFiveThenTell) {
  int32_t counted = 0;
  InventoryMessageLinks().CountBattlePickUp = [&] { ++counted; };
  for (uint16_t n = 1; n <= 6; ++n)
    Receive(Grant(203, kHerb, n));
  EXPECT_EQ(player_->ObtainedPending, 1);
  EXPECT_EQ(player_->ObtainedIds, (std::array<uint16_t, 5>{kHerb, kHerb, kHerb, kHerb, kHerb}));
  EXPECT_EQ(player_->ObtainedCounts, (std::array<uint16_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(mid_.Texts, (ShownList{{"Obtain 6 pcs Herb", 1'300}}));
  EXPECT_EQ(counted, 6);
  EXPECT_EQ(player_->CountItems(kHerb), 21);
}

// Only 23/68 lights the treasure; outside the world nothing is added.
TEST_F(ObtainMessagesTest, TreasureLightAndWorldGate) {
  std::vector<uint16_t> lights;
  InventoryMessageLinks().ShowTreasureLight = [&](uint16_t id) { lights.push_back(id); };
  Receive(Grant(6, kHerb, 1));
  Receive(Grant(68, kStone, 1));
  EXPECT_EQ(lights, (std::vector<uint16_t>{kStone}));

  InventoryMessageLinks().InWorld = [] { return false; };
  Receive(Grant(6, kSword, 1));
  EXPECT_EQ(player_->CountItems(kSword), 0);
  EXPECT_EQ(mid_.Texts.size(), 2u);
}

// A grant too short for its record reads nothing and adds nothing.
TEST_F(ObtainMessagesTest, ShortGrantIsARangeError) {
  std::string body = Grant(6, kHerb, 2);
  body.pop_back();
  EXPECT_THROW(Receive(body), net::RangeError);
  EXPECT_EQ(player_->CountItems(kHerb), 0);
}

}  // namespace
}  // namespace itemtest
