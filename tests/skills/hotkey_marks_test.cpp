/*
 * Checks how RefreshSlotMarks brings the hotkey bar in line with the player's state: the normal or
 * grey skill icon, the blocked mark, and the item slots with their wear value. The fixture loads
 * small skill, item and motion tables and the icon pictures, then binds a bar to the global the
 * code reads. A test assigns slots, sets up the inventory, the fighter or the battle field, calls
 * the refresh and reads the slots back. Marks are recomputed on each call, so several tests change
 * one thing and refresh again.
 */
#include "features/skills/hotkey_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/motion_skill.h"
#include "data/item_layout.h"
#include "data/skill_layout.h"
#include "fixtures/fixture_writers.h"
#include "hud/hotkey_bar.h"
#include "player/inventory_links.h"
#include "tests/support/battle_field_test.h"

namespace {

namespace sf = tables::skill_field;
namespace itf = tables::item_field;

constexpr uint16_t kHeal = 11001, kBolt = 11002, kPotion = 20001, kMedal = 34164;

class HotKeyMarksTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // Target kind 12 passes the usability test once its motion is known.
    for (const auto& [id, icon] : {std::pair{kHeal, 501}, std::pair{kBolt, 502}}) {
      sw.Add()
          .U16(sf::Id, id)
          .U16(sf::Key, uint16_t(id - 11000))
          .U16(sf::Motion2, 1)
          .U16(sf::SpCost, 10)
          .U8(sf::ActionKind, 12)
          .U16(sf::Icon, uint16_t(icon));
    }
    UseSkills(sw);
    fixtures::TableFileWriter iw(tables::kItemLayout);
    iw.Add().U16(itf::Id, kPotion);
    iw.Add().U16(itf::Id, kMedal);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;
    // Entry 1 is the motion both skills name; without it they would fail the usability test and
    // show grey.
    motions_.AddMotion(1, Pv_TMotionInfo_RunTime{});
    MotionSkill = &motions_;
    // Each icon has a normal picture and a grey one ending in _g, named after the icon number in
    // the skill table.
    for (const char* name : {"icon_sk501s", "icon_sk501s_g", "icon_sk502s", "icon_sk502s_g"})
      PicDB->AddPicture(fixtures::MakeBmp(Solid(24, 24, {200, 0, 0})), name, "", 0, true);
    PlayerInventoryLinks() = {};
    HotKeyForm = &bar_;
  }
  void TearDown() override {
    HotKeyForm = nullptr;
    PlayerInventoryLinks() = {};
    MotionSkill = nullptr;
    BattleFieldTest::TearDown();
  }

  void Assign(uint8_t slot, uint8_t kind, uint16_t id) {
    bar_.ShowAndStoreSlot(slot, 1, kind, id, -1, 0);
  }
  void Carry(uint8_t slot, uint16_t id, uint8_t count, uint8_t wear = 0) {
    TThing& t = player_.Inventory[slot];
    t.ItemId = id;
    t.Count = count;
    t.Wear = wear;
  }
  std::string Picture(uint8_t slot) const {
    // Turns the slot's picture index back into a name, so that a failed check prints which icon
    // was shown.
    const int32_t index = bar_.Slots[slot]->PictureIndex;
    for (const char* name : {"icon_sk501s", "icon_sk501s_g", "icon_sk502s", "icon_sk502s_g"})
      if (PicDB->IndexOfName(name) == index) return name;
    return index < 0 ? "none" : "other";
  }
  bool Blocked(uint8_t slot) const { return bar_.Slots[slot]->Forbidden; }
  // The player's own fighter in slot 1 with this SP (of 200).
  TFightHum& OwnFighter(int32_t sp, int32_t hp = 100) {
    TFightHum& f = b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .X = 5, .Y = 10, .Hp = hp});
    f.StoreAttribute(206, 200);
    f.StoreAttribute(26, sp);
    return f;
  }

  TFItem items_;
  Pv_TMotionSkill motions_;
  TFq_HotKeyForm bar_;
};

TEST_F(HotKeyMarksTest, OutsideABattleAndWhileWatchingEverySkillShowsItsNormalIcon) {
  Assign(1, 2, kHeal);
  Assign(2, 2, kBolt);
  for (const uint8_t role : {uint8_t(0), uint8_t(4)}) {
    player_.BattleRole = role;
    // Marked as blocked beforehand, so the check below proves that the refresh clears the mark.
    bar_.SetSlotForbidden(1, true);
    RefreshSlotMarks(bar_);
    EXPECT_EQ(Picture(1), "icon_sk501s") << int(role);
    EXPECT_EQ(Picture(2), "icon_sk502s") << int(role);
    EXPECT_FALSE(Blocked(1)) << "every frame starts unblocked";
  }
  // Watching with a field open still asks nothing of it.
  OwnFighter(0);
  // SP 0 and a countdown of 20 would give a grey or blocked slot to a fighter; a watching player
  // gets neither.
  b_.Open().CommandCountdown = 20;
  RefreshSlotMarks(bar_);
  EXPECT_EQ(Picture(1), "icon_sk501s");
  EXPECT_FALSE(Blocked(1));
}

TEST_F(HotKeyMarksTest, InABattleTheFightersSpAndTheFieldDecideTheIconAndTheBlockedMark) {
  struct Case {
    const char* Name;
    int32_t Sp, Hp;
    int32_t Commanded;
    int8_t Countdown;
    std::string Want;
    bool WantBlocked;
  };
  // The skill costs 10 SP, so 100 pays and 5 does not. The field is asked only about skills that
  // are otherwise usable: with countdown 20 the first case of the kind is blocked, but with SP 5
  // it is grey and unblocked.
  const std::vector<Case> cases = {
      {"SP to pay, no command phase", 100, 100, 0, -1, "icon_sk501s", false},
      {"SP short", 5, 100, 0, -1, "icon_sk501s_g", false},
      {"the commanded fighter", 100, 100, 1, -1, "icon_sk501s", false},
      {"a commanded fighter without HP", 100, 0, 1, -1, "icon_sk501s_g", false},
      {"the field refuses for the moment", 100, 100, 1, 20, "icon_sk501s", true},
      {"grey skills are not asked", 5, 100, 1, 20, "icon_sk501s_g", false},
  };
  Assign(1, 2, kHeal);
  for (const Case& c : cases) {
    OwnFighter(c.Sp, c.Hp);
    TFightField& field = b_.Open();
    field.CommandedSlot = c.Commanded;
    field.CommandCountdown = c.Countdown;
    RefreshSlotMarks(bar_);
    EXPECT_EQ(Picture(1), c.Want) << c.Name;
    EXPECT_EQ(Blocked(1), c.WantBlocked) << c.Name;
    EXPECT_EQ(bar_.Slots[1]->Id(), kHeal) << c.Name;
  }
  // Without a field a fighting player has no fighter: grey.
  CloseFightField();
  RefreshSlotMarks(bar_);
  EXPECT_EQ(Picture(1), "icon_sk501s_g");
}

TEST_F(HotKeyMarksTest, ASealedCommandedFighterBlocksTheItemSlotsOnly) {
  Carry(1, kPotion, 3);
  Assign(1, 1, kPotion);
  Assign(2, 2, kHeal);
  TFightHum& f = OwnFighter(100);
  b_.Open().CommandedSlot = 1;
  for (const int i : {3, 4}) {
    // Both entries are cleared first, so each round shows that class 182 in that one entry is
    // enough.
    f.FStatus[3].Class = 0;
    f.FStatus[4].Class = 0;
    f.FStatus[size_t(i)].Class = 182;
    RefreshSlotMarks(bar_);
    EXPECT_TRUE(Blocked(1)) << i;
    EXPECT_FALSE(Blocked(2)) << i;
  }
  // Overwrites the 182 left by the last round; the neighbouring class 181 does not block items.
  f.FStatus[4].Class = 181;
  RefreshSlotMarks(bar_);
  EXPECT_FALSE(Blocked(1));
}

TEST_F(HotKeyMarksTest, ItemsLeaveTheirSlotWhenUsedUpAndBattleItemsShowTheirValue) {
  Carry(2, kPotion, 1);
  Carry(4, kMedal, 1, 7);
  Carry(9, kMedal, 1, 3);
  Assign(1, 1, kPotion);
  Assign(2, 1, kMedal);
  player_.BattleRole = 0;
  RefreshSlotMarks(bar_);
  EXPECT_EQ(bar_.Slots[1]->Id(), kPotion);
  // The medal lies in inventory slots 4 and 9 with values 7 and 3, and the lower slot wins.
  EXPECT_EQ(bar_.Slots[2]->Wear, 7) << "the first slot holding the item";
  // The last potion is used: the next frame empties the slot and the table.
  Carry(2, kPotion, 0);
  RefreshSlotMarks(bar_);
  EXPECT_EQ(bar_.Slots[1]->Id(), 0);
  // The stored assignment goes too, not just the picture, so the item cannot come back from the
  // table.
  EXPECT_EQ(bar_.Assignments[1][1].Id, 0);
  EXPECT_EQ(bar_.Slots[2]->Id(), kMedal);
}

TEST_F(HotKeyMarksTest, ABattleItemOnlyInAnExtraBagCopiesNoValueAndTheOtherSlotsGoOn) {
  // The medal exists only at bag position 53, so it counts as carried although no inventory slot
  // holds it and there is no value to copy.
  PlayerInventoryLinks().BagEntry = [](uint8_t position) {
    return position == 53 ? TBagCell{kMedal, 1} : TBagCell{};
  };
  PlayerInventoryLinks().BagCanUseItem = [](uint8_t) { return true; };
  player_.BattleRole = 0;
  Assign(1, 1, kMedal);
  Assign(2, 2, kHeal);
  bar_.Slots[1]->Wear = 9;
  // Starts without a picture, so the icon found below can only come from the refresh going on past
  // slot 1.
  bar_.Slots[2]->PictureIndex = -1;
  RefreshSlotMarks(bar_);
  EXPECT_EQ(bar_.Slots[1]->Id(), kMedal) << "still carried";
  EXPECT_EQ(bar_.Slots[1]->Wear, 9);
  EXPECT_EQ(Picture(2), "icon_sk501s");
}

}  // namespace
