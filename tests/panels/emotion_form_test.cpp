// The companion emotion window: which rows a companion or a special NPC
// shows and with what values, and the arrows' walk over the pet slots.
#include "panels/emotion_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "player/player.h"

namespace {

namespace nf = tables::npc_field;

// Companions 12002 (table entry 1, no byte 105) and 12004 (entry 2, byte
// 105), the special NPCs 12053 (byte 105) and 14272.
constexpr uint32_t kPlain = 12002, kFull = 12004, kSpecial = 12053, kHundred = 14272;

class EmotionFormTest : public ::testing::Test {
 protected:
  EmotionFormTest() {
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().Str(nf::Name, nf::NameCapacity, "Samantha").U16(nf::Id, uint16_t(kPlain));
    npcs.Add()
        .Str(nf::Name, nf::NameCapacity, "Avril")
        .U16(nf::Id, uint16_t(kFull))
        .U8(nf::Byte105, 1);
    npcs.Add()
        .Str(nf::Name, nf::NameCapacity, "Mage")
        .U16(nf::Id, uint16_t(kSpecial))
        .U8(nf::Byte105, 1);
    npcs.Add().Str(nf::Name, nf::NameCapacity, "Sage").U16(nf::Id, uint16_t(kHundred));
    tables::ListNoticeSink notices;
    table_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &table_;
    LocalPlayer = &player_;
    // Rows are indexed by table entry, not by NPC id: row 1 belongs to 12002 and row 2 to 12004.
    // The 150 is there to test a value above 100.
    player_.PartnerTable[1] = {10, 20, 30, 40, 50, 60};
    player_.PartnerTable[2] = {1, 2, 3, 4, 150, 6};
  }
  ~EmotionFormTest() override {
    NpcTable = nullptr;
    LocalPlayer = nullptr;
  }
  // Puts a pet into a slot of the player. Fatigue matters for a special NPC with byte 105, whose
  // row 5 shows it.
  void Pet(int32_t slot, uint32_t npc, uint8_t fatigue = 0) {
    player_.Pets[size_t(slot)] = std::make_unique<TFollowNpc>(0, slot);
    player_.Pets[size_t(slot)]->CharId = npc;
    player_.Pets[size_t(slot)]->Fatigue = fatigue;
    player_.Pets[size_t(slot)]->LookReady = 1;
  }
  // Collects rows 1 to 6 with -1 for a hidden one, so that a visible row with value 0 can be told
  // apart from a hidden row.
  std::vector<int32_t> Rows() const {
    std::vector<int32_t> out;
    for (int32_t row = 1; row <= 6; ++row)
      out.push_back(form_.RowShown(row) ? form_.RowValue(row) : -1);
    return out;
  }

  TFNpc table_;
  TPlayer player_;
  TEmotionForm form_;
};

TEST_F(EmotionFormTest, RowsFollowTheCompanionTableAndByte105) {
  Pet(2, kPlain);
  Pet(7, kFull);
  Pet(5, kSpecial, 33);
  Pet(9, kHundred);
  struct Case {
    uint32_t Npc;
    std::vector<int32_t> Rows;  // -1: not drawn
  };
  // Byte 105 opens the rows after the fourth: both for the companion 12004, just row 5 for the
  // special NPC 12053. The two NPCs without it stop at row 4.
  for (const Case& c :
       {Case{kPlain, {10, 20, 30, 40, -1, -1}},
        // A value above 100 stays as it is (a full bar).
        Case{kFull, {1, 2, 3, 4, 150, 6}},
        // No skill 14047: four times 0; row 5 the pet's own value.
        Case{kSpecial, {0, 0, 0, 0, 33, -1}}, Case{kHundred, {100, 100, 100, 100, -1, -1}}}) {
    form_.ShowFor(c.Npc);
    EXPECT_TRUE(form_.Visible);
    EXPECT_EQ(Rows(), c.Rows) << c.Npc;
  }
  // ShowFor finds the slot from the NPC id; the last case was 14272, which sits in slot 9.
  EXPECT_EQ(form_.Slot, 9);
}

TEST_F(EmotionFormTest, TheArrowsWalkTheCompanionSlotsAndWrap) {
  Pet(2, kPlain);
  Pet(4, 30001);  // no companion: passed over
  Pet(5, kSpecial);
  Pet(7, kFull);
  form_.ShowFor(kPlain);
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    form_.NextCompanion();
    seen.push_back(form_.Slot);
  }
  // From slot 2 the walk skips 4, goes to 5 and 7, then wraps to 2 and reaches 5 again.
  EXPECT_EQ(seen, (std::vector<int32_t>{5, 7, 2, 5}));
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    form_.PrevCompanion();
    seen.push_back(form_.Slot);
  }
  // Goes on from slot 5, where the first loop stopped: back to 2, round to 7, then 5 and 2.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 7, 5, 2}));
  EXPECT_EQ(form_.NpcId, kPlain);
}

TEST_F(EmotionFormTest, WithOneCompanionPreviousEmptiesAndNextKeeps) {
  Pet(3, kFull);
  form_.ShowFor(kFull);
  form_.NextCompanion();
  EXPECT_EQ(form_.NpcId, kFull);
  form_.PrevCompanion();
  EXPECT_EQ(form_.NpcId, 0u);
  // With NPC id 0 the window still draws the first four rows, all with value 0, and hides the last
  // two.
  EXPECT_EQ(Rows(), (std::vector<int32_t>{0, 0, 0, 0, -1, -1}));
}

}  // namespace
