// Placing fighters in their slots and the battle field's frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/human.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/field_reader.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

// SetUp gives this id to LocalPlayer, so a fighter added with it is taken for the player's own
// character.
constexpr uint32_t kMe = 900;
// Must fit in 16 bits, because SetUp writes it to the NPC table as a uint16_t.
constexpr uint32_t kBigNpc = 5003;  // body size 3

// Builds the attribute bytes of one record, with zero in every byte not set here. Words go low
// byte first: hp 300 becomes b[6] = 0x2C and b[7] = 0x01. An hp above 65535 would lose its upper
// bits.
TFightField::TFighterBlock Block(uint32_t hp, uint8_t side, uint8_t downKind = 0) {
  TFightField::TFighterBlock b{};
  b[0] = 200;  // maximum HP 200
  b[6] = uint8_t(hp);
  b[7] = uint8_t(hp >> 8);
  b[12] = 17;  // level
  b[16] = side;
  b[17] = downKind;
  b[30] = 0x34;  // morph NPC id 0x1234
  b[31] = 0x12;
  return b;
}

// The field code reaches the clock, queue, mouse, player and NPC table through globals. SetUp
// points them at this fixture's objects and TearDown clears them again, since the members die with
// each test and a pointer left behind would dangle.
class FieldUpdateTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    platform::SetClock(&clock_);
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.Id = kMe;
    player_.BattleRole = 1;
    // A table with a single record: body size 3 for kBigNpc. The other NPC ids used in these tests
    // have no record in it.
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kBigNpc)).U8(tables::npc_field::Byte109, 3);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    // The field goes first, while the player, table and queue behind the globals still exist.
    CloseFightField();
    NpcTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    // Of the objects behind the globals set here, only the queue is on the heap; the others are
    // members and just need their pointers cleared.
    delete SendQueue;
    SendQueue = nullptr;
    platform::SetClock(nullptr);
    PicDbTest::TearDown();
  }

  // Places a fighter and returns its slot, 0 when none was given. The side in the block is derived
  // from column x, so a test picks the side by picking the column.
  uint8_t Add(TFightField& field, uint32_t id, uint8_t kind, int32_t x, int32_t y,
              uint32_t hp = 100, uint8_t entry = 0, bool enter = false) {
    // Passed as a member, not as the parameter, because the call can rewrite the entry mode and
    // tests read the new value from entry_ afterwards.
    entry_ = entry;
    return field.AddFighterFromRecord(id, x, entry_, Block(hp, SideOfColumn(x)), enter, 0, kind, y);
  }

  platform::SteppedClock clock_;
  TMouseInfo mouse_;
  TPlayer player_;
  TFNpc npcs_;
  uint8_t entry_ = 0;
};

TEST_F(FieldUpdateTest, SideOfColumnSplitsTheStartColumns) {
  // Columns 1 and 2 belong to side 2, columns 3 and 4 to side 1. Both neighbours, 0 and 5, and the
  // off-grid 255 give side 0.
  const std::vector<std::pair<int32_t, uint8_t>> cases = {{0, 0}, {1, 2}, {2, 2},  {3, 1},
                                                          {4, 1}, {5, 0}, {255, 0}};
  for (const auto& [column, side] : cases)
    EXPECT_EQ(SideOfColumn(column), side) << column;
}

TEST_F(FieldUpdateTest, RecordFillsTheFighterFromItsBlockAndCell) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t slot = Add(field, 7001, 3, 2, 20, 150);
  ASSERT_EQ(slot, 1);
  const TFightHum& f = *field.Fighter(slot);
  EXPECT_EQ(f.CharId, 7001u);
  EXPECT_EQ(f.FShown, 1);
  // Attribute 205 comes from b[0], 25 from the word at b[6] and 35 from b[12] of the block.
  EXPECT_EQ(f.GetAttribute(205), 200);
  EXPECT_EQ(f.StoredAttribute(25), 150);
  EXPECT_EQ(f.StoredAttribute(35), 17);
  EXPECT_EQ(f.FSide, 2);
  // Bytes 0x34 and 0x12 are joined low byte first.
  EXPECT_EQ(f.FLookId, 0x1234);
  EXPECT_EQ(f.FCellX, 2);
  EXPECT_EQ(f.FCellY, 20);
  EXPECT_EQ(f.ScreenX, field.CellAt(2, 20)->ScreenX);
  EXPECT_EQ(f.ScreenY, field.CellAt(2, 20)->ScreenY);
  EXPECT_EQ(field.FighterAt(2, 20), slot);
  EXPECT_EQ(field.UsedSlotCount, 1);
  // The look an ended action returns to is the one the fighter was placed
  // with.
  EXPECT_EQ(f.FHomeLook.Action, f.Action);
  EXPECT_EQ(f.FHomeLook.FrameSet, f.FrameSet);
  EXPECT_EQ(f.FSavedLook.FrameSet, f.FrameSet);
}

TEST_F(FieldUpdateTest, PlacementEdgeCases) {
  struct Case {
    const char* name;
    uint32_t id;
    uint8_t kind;
    uint32_t expectId;
    uint8_t expectSlot;
  };
  // The rows share one field and run in order, so each expected slot counts on the rows before it.
  // A row put in the middle shifts all later slots.
  const Case cases[] = {
      {"a freed slot 1 is given again", 7001, 3, 7001, 1},
      {"the local player after slot 1 is taken", kMe, 1, kMe, 2},
      {"37006 is placed as 21001", 37006, 3, 21001, 3},
      {"37014 is placed as 37015", 37014, 3, 37015, 4},
      {"37010 is placed as 37008", 37010, 3, 37008, 5},
  };
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  ASSERT_EQ(Add(field, 7000, 3, 1, 10), 1);
  // Frees slot 1 before the loop, so the first row shows that the lowest free slot is reused and
  // not slot 2 handed out.
  field.RemoveFighter(1);
  int32_t y = 12;
  for (const Case& c : cases) {
    const uint8_t slot = Add(field, c.id, c.kind, 1, y);
    // Each fighter gets a row of its own, so no placement meets an occupied cell.
    y += 2;
    EXPECT_EQ(slot, c.expectSlot) << c.name;
    ASSERT_NE(field.Fighter(slot), nullptr) << c.name;
    EXPECT_EQ(field.Fighter(slot)->CharId, c.expectId) << c.name;
  }
  // Set by the row that placed kMe: column 1 is side 2.
  EXPECT_EQ(field.PlayerSide, 2);
}

TEST_F(FieldUpdateTest, EntryModeHundredJoinsMidRoundNotReady) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t pet = Add(field, 8001, 4, 3, 20, 100, 100);
  EXPECT_EQ(entry_, 5);  // rewritten in the caller's byte
  EXPECT_EQ(field.Fighter(pet)->FJoinPending, 1);
  // Entry mode 5 given directly to a kind 3 fighter leaves it ready, unlike the pet above, whose
  // mode 100 became 5 and set the pending flag.
  const uint8_t npc = Add(field, 8002, 3, 3, 22, 100, 5);
  EXPECT_EQ(field.Fighter(npc)->FJoinPending, 0);
  const uint8_t early = Add(field, 8003, 4, 3, 24, 100, 0);
  EXPECT_EQ(entry_, 0);
  EXPECT_EQ(field.Fighter(early)->FJoinPending, 0);
}

TEST_F(FieldUpdateTest, OwnMidRoundJoinTellsThePlayerToWait) {
  std::vector<std::string> shown;
  // Records each message as text/milliseconds, so one string comparison checks both.
  fixtures::RecordingTimedMsgBox box([&](const std::string& text, int32_t ms) {
    shown.push_back(text + "/" + std::to_string(ms));
  });
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  Add(field, 7001, 1, 3, 20, 100, 5);  // another player
  EXPECT_TRUE(shown.empty());
  const uint8_t me = Add(field, kMe, 1, 3, 22, 100, 5);
  EXPECT_EQ(me, 2);
  EXPECT_EQ(shown, std::vector<std::string>{"Wait next turn/2000"});
  EXPECT_EQ(field.PlayerSide, 1);
}

TEST_F(FieldUpdateTest, WorldActorTakesItsSlotOrNoneWhenFull) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  Add(field, 7001, 3, 2, 20);
  player_.Kind = 1;
  uint8_t entry = 0;
  // This call returns no slot, so the test finds the fighter through its slot number and its cell.
  field.AddFighterFromActor(player_, 3, entry, Block(90, 1), false, 0, 30);
  EXPECT_EQ(field.Fighter(2)->CharId, kMe) << "slot 1 was taken before the player came";
  EXPECT_EQ(field.FighterAt(3, 30), 2);
  EXPECT_EQ(field.PlayerSide, 1);

  // Only two slots are really taken. The count alone makes the field refuse the next actor, which
  // leaves both the cell and slot 3 untouched.
  field.UsedSlotCount = 100;  // full, nobody leaving
  THuman other(-1);
  other.CharId = 7100;
  other.Kind = 2;
  field.AddFighterFromActor(other, 3, entry, Block(90, 1), false, 0, 32);
  EXPECT_EQ(field.FighterAt(3, 32), 0);
  EXPECT_EQ(field.Fighter(3)->FShown, 0);
}

TEST_F(FieldUpdateTest, FootprintByBodySizeAndOffGridCells) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t big = Add(field, kBigNpc, 3, 20, 40);
  int32_t marked = 0;
  // Scans the whole grid, so a mark outside the footprint would be counted too. Body size 3 covers
  // 3 x 3 = 9 cells.
  for (int32_t x = 0; x < kBattleGridWidth; ++x)
    for (int32_t y = 0; y < kBattleGridHeight; ++y)
      marked += field.CellAt(x, y)->FighterSlot == big;
  EXPECT_EQ(marked, 9);
  // A record at 255, 255 is placed without touching any cell.
  const uint8_t away = Add(field, 7001, 3, 255, 255);
  EXPECT_NE(away, 0);
  EXPECT_EQ(field.Fighter(away)->FCellX, 255);
}

// The second fighter takes over the cell and sets Overlap. Removing one of the two only clears
// that flag; the next removal, with the flag gone, empties the cell.
TEST_F(FieldUpdateTest, OverlapKeepsTheCellOnceThenClears) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t first = Add(field, 7001, 3, 2, 20);
  const uint8_t second = Add(field, 7002, 3, 2, 20);
  EXPECT_EQ(field.CellAt(2, 20)->Overlap, 1);
  EXPECT_EQ(field.FighterAt(2, 20), second);
  // The first removal from the shared cell leaves the one still standing
  // there in the cell.
  field.RemoveFighter(first);
  EXPECT_EQ(field.CellAt(2, 20)->Overlap, 0);
  EXPECT_EQ(field.FighterAt(2, 20), second);
  field.RemoveFighter(second);
  EXPECT_EQ(field.FighterAt(2, 20), 0);
  EXPECT_EQ(field.CellAt(2, 20)->OccupantId, 0);
}

TEST_F(FieldUpdateTest, FullFieldLetsItsLeaversGoFirst) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  // Fills columns 1 to 4 on every second row from 2; the last one, i = 99, stands at column 4, row
  // 50. Row 90 stays empty, so the refusal below is due to the slots and not to the cell.
  for (int32_t i = 0; i < 100; ++i)
    ASSERT_NE(Add(field, 7000 + i, 3, 1 + i % 4, 2 + 2 * (i / 4)), 0) << i;
  EXPECT_EQ(field.UsedSlotCount, 100);
  EXPECT_EQ(Add(field, 8000, 3, 1, 90), 0);
  EXPECT_EQ(field.UsedSlotCount, 100);

  field.Fighter(42)->FAnimState = 7;  // escaping
  const uint8_t slot = Add(field, 8000, 3, 1, 90);
  EXPECT_EQ(slot, 42);
  EXPECT_EQ(field.Fighter(42)->CharId, 8000u);
  // One fighter left and one came, so the count is back at 100.
  EXPECT_EQ(field.UsedSlotCount, 100);

  // A count that fell behind the slots in use finds no slot and keeps its
  // value.
  field.UsedSlotCount = 99;
  EXPECT_EQ(Add(field, 8001, 3, 1, 92), 0);
  EXPECT_EQ(field.UsedSlotCount, 99);
}

// Same cell as in the overlap test, but the marked fighter is removed instead of sharing it, so
// Overlap stays 0.
TEST_F(FieldUpdateTest, AnnouncedLeaverGivesUpItsCell) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  const uint8_t leaver = Add(field, 7001, 3, 2, 20);
  field.Fighter(leaver)->FLeaveMarked = 1;
  const uint8_t slot = Add(field, 7002, 3, 2, 20);
  ASSERT_NE(slot, leaver);
  EXPECT_EQ(field.Fighter(slot)->CharId, 7002u);
  EXPECT_EQ(field.FighterAt(2, 20), slot);
  EXPECT_EQ(field.CellAt(2, 20)->Overlap, 0);
  EXPECT_EQ(field.Fighter(leaver)->FShown, 0);
}

// Eight frames make 240 ms, short of 250, and the ninth makes 270, so 90 frames give 10 steps.
// Counting changes of PhaseA also catches its wrap from 3 to 0.
TEST_F(FieldUpdateTest, PhasesStepOncePer250MsAndWrap) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  int32_t steps = 0;
  uint8_t lastA = field.PhaseA;
  // Frames every 30 ms: a step about every ninth frame.
  for (int32_t frame = 1; frame <= 90; ++frame) {
    clock_.Advance(30);
    field.Update();
    if (field.PhaseA != lastA) ++steps;
    lastA = field.PhaseA;
  }
  EXPECT_EQ(steps, 10);
  // Ten steps from zero: A, B, C wrap at 4, D at 3, E at 2.
  EXPECT_EQ(field.PhaseA, 10 % 4);
  EXPECT_EQ(field.PhaseB, 10 % 4);
  EXPECT_EQ(field.PhaseC, 10 % 4);
  EXPECT_EQ(field.PhaseD, 10 % 3);
  EXPECT_EQ(field.PhaseE, 10 % 2);
}

TEST_F(FieldUpdateTest, UpdatePlaysTheEntryActionToItsEnd) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  // The last argument asks for an entry action, which appears as kind 38 in the Attacks element of
  // the fighter's slot and is back to 0 within four frames.
  const uint8_t slot = Add(field, 7001, 3, 2, 20, 100, 0, true);
  TAttack& a = *field.Attacks[slot];
  EXPECT_EQ(a.ActionKind, 38);
  std::vector<std::string> trace;
  field.UpdateTrace = &trace;
  for (int32_t frame = 0; frame < 4; ++frame)
    field.Update();
  EXPECT_EQ(a.ActionKind, 0);
  // The result showing stops the frame after the fighters' own steps.
  trace.clear();
  field.ResultShowing = 1;
  field.Update();
  EXPECT_EQ(trace.back(), "StepFighters");
  // The trace is a local declared after the builder and dies before it, so the field must not keep
  // the pointer.
  field.UpdateTrace = nullptr;
}

TEST_F(FieldUpdateTest, AFailingFighterStepDoesNotStopTheFrame) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  // Takes slot 1, ahead of the entering fighter in slot 2, whose progress then shows that the
  // failure stayed with its own fighter.
  const uint8_t broken = Add(field, 7001, 3, 2, 20);
  const uint8_t entering = Add(field, 7002, 3, 2, 22, 100, 0, true);
  // A path index past the path's points makes the fighter's step fail.
  TFightHum& f = *field.Fighter(broken);
  f.PathCount = 5;
  f.PathIndex = 1000;
  for (int32_t frame = 0; frame < 4; ++frame)
    field.Update();
  EXPECT_EQ(field.Attacks[entering]->ActionKind, 0) << "the entry still ran to its end";
}

TEST_F(FieldUpdateTest, FighterStepFreesSpentNumbersButSkipsAJustEmptiedSlotOnce) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TFightHum& f = *field.Fighter(Add(field, 7001, 3, 2, 20));
  f.FNumbers.push_back(nullptr);  // a spent entry
  // Naming this slot as the last removed one makes the first step only reset the mark to 0 and
  // leave the list alone. The second step then drops the null entry.
  field.LastRemovedSlot = f.FSlot;
  field.StepFighter(f);
  EXPECT_EQ(f.FNumbers.size(), 1u);
  EXPECT_EQ(field.LastRemovedSlot, 0);
  field.StepFighter(f);
  EXPECT_TRUE(f.FNumbers.empty());
}

TEST_F(FieldUpdateTest, UpdateStepsInItsFixedOrder) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  std::vector<std::string> trace;
  field.UpdateTrace = &trace;
  // 300 ms is past the 250 ms phase interval, so a phase step is due in this frame.
  clock_.Advance(300);
  field.Update();
  field.UpdateTrace = nullptr;
  const std::vector<std::string> expected = {
      "ApplyLineUp",          "CheckDelayedRecentre",  "AutoCommandStep",     "Phases",
      "StepFighters",         "StepElementStates",     "UpdateActions",       "SnapIdleFighters",
      "UpdateLastingEffects", "UpdateHoveredBuilding", "UpdateCommandTimers", "StepLights"};
  EXPECT_EQ(trace, expected);
}

}  // namespace

namespace {

struct Marker {
  uint8_t X, Y, Dir;
  uint16_t Id;
  uint8_t Kind;
};

// 11/230 from the minor on: the hidden unit, then seven markers of which the
// field keeps the last six.
std::string CellMarkers(const std::vector<Marker>& markers) {
  fixtures::BodyWriter w(11, 230);
  w.u8(1).u16(4321);
  // Lies on cell 2, 20 like the first marker of the test below, but with another direction, so
  // keeping the wrong six would show.
  w.u8(2).u8(20).u8(1).u16(9).u8(0);  // the first marker: not the field's
  for (size_t i = 0; i < 6; ++i) {
    const Marker m = i < markers.size() ? markers[i] : Marker{};
    w.u8(m.X).u8(m.Y).u8(m.Dir).u16(m.Id).u8(m.Kind);
  }
  return w.take().substr(1);
}

// A fighter placed on a marker's cell turns to its direction when the
// marker is for it: the own character (kind 2), the pet of the id word
// (kind 1) or any pet or partner (other kinds).
TEST_F(FieldUpdateTest, PlacedFightersTurnAsTheMarkersOnTheirCellsSay) {
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  // Where each kind faces without a marker.
  const auto unturned = [&](uint32_t id, uint8_t kind, int32_t y) {
    return field.Fighter(Add(field, id, kind, 2, y))->FrameSet;
  };
  const uint8_t petFacing = unturned(7100, 4, 40);
  const uint8_t npcFacing = unturned(7101, 3, 42);
  const uint8_t ownFacing = unturned(kMe, 1, 44);

  // One marker per case, in the same order. Directions 3, 5 and 7 are expected to give frame sets
  // 14, 12 and 10. The fourth is off because both its id and kind are 0.
  field.RecvCellMarkers(CellMarkers({{2, 20, 3, 7001, 1},
                                     {2, 22, 5, 1, 2},
                                     {2, 24, 7, 9, 0},
                                     {2, 26, 2, 0, 0},
                                     {2, 28, 1, 5, 0},
                                     {2, 30, 6, 7001, 1}}));
  EXPECT_EQ(field.HiddenUnitFlag, 1);
  EXPECT_EQ(field.HiddenUnitId, 4321);
  struct Case {
    const char* Name;
    uint32_t Id;
    uint8_t Kind;
    int32_t Y;
    uint8_t FrameSet;
  };
  const std::vector<Case> cases = {
      {"the pet the marker names", 7001, 4, 20, 14},
      {"the own character", kMe, 1, 22, 12},
      {"any partner", 7002, 24, 24, 10},
      {"a marker that is off", 7003, 4, 26, petFacing},
      {"an NPC is never turned", 7004, 3, 28, npcFacing},
      {"another pet than the one named", 7005, 4, 30, petFacing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const uint8_t slot = Add(field, c.Id, c.Kind, 2, c.Y);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(field.Fighter(slot)->FrameSet, c.FrameSet);
  }
  // Without a marker these two would face elsewhere, so the matches above come from the turn and
  // not from the default.
  EXPECT_NE(petFacing, 14);
  EXPECT_NE(ownFacing, 12);

  // A short body changes nothing.
  const std::string shortBody = CellMarkers({}).substr(0, 20);
  EXPECT_THROW(field.RecvCellMarkers(shortBody), net::RangeError);
  EXPECT_EQ(field.FacingMarkers[1].Id, 7001);
}

}  // namespace
